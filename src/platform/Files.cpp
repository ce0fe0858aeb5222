#include "platform/Files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

std::string megabytes(std::size_t cap) {
  return cap >= (1u << 20) ? std::to_string(cap >> 20) + " MB" : std::to_string(cap >> 10) + " KB";
}

// An open descriptor of a regular file no larger than `cap`, in blocking mode; -1 with `why` set.
int openChecked(const std::filesystem::path& file, std::size_t cap, std::string& why, std::size_t& bytes) {
  // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT || errno == ENOTDIR ? std::string(kNoSuchFile) : std::string("cannot be opened (") + std::strerror(errno) + ")";
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::string("cannot be examined (") + std::strerror(errno) + ")";
  } else if (S_ISDIR(st.st_mode)) {
    why = "a folder, not a file";
  } else if (S_ISFIFO(st.st_mode)) {
    why = "a named pipe, not a file";
  } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    why = "a device, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > cap) {
    why = "larger than " + megabytes(cap);
  } else {
    // Non-blocking mode was needed just for the open. Only that flag is cleared, so later reads
    // wait for data instead of failing with EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
      bytes = static_cast<std::size_t>(st.st_size);
      return fd;
    }
    why = std::string("cannot be read (") + std::strerror(errno) + ")";
  }
  ::close(fd);
  return -1;
}

}  // namespace

std::string readRegularFile(const std::filesystem::path& file, std::size_t cap, std::string& out) {
  std::string why;
  std::size_t bytes = 0;
  const int fd = openChecked(file, cap, why, bytes);
  if (fd < 0) return why;
  // Exactly the file's bytes, with no room past them: a reader that runs past the end of what it was
  // given meets the end of the buffer (where a sanitizer sees it), not zeroes that hide the fault.
  std::string text(bytes, '\0');
  std::size_t done = 0;
  // The size read may differ from the size examined (the file is being written): what comes past it
  // is read in steps beside the text, and past the cap the read stops.
  char more[4096];
  for (;;) {
    const bool whole = done == text.size();
    const ssize_t n = whole ? ::read(fd, more, sizeof more) : ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      break;
    }
    if (n == 0) break;
    if (whole) text.append(more, static_cast<std::size_t>(n));
    done += static_cast<std::size_t>(n);
    if (done > cap) break;
  }
  ::close(fd);
  if (why.empty() && done > cap) why = "larger than " + megabytes(cap);
  if (!why.empty()) return why;
  text.resize(done);
  if (text.capacity() > text.size()) text.shrink_to_fit();
  out = std::move(text);
  return "";
}

std::FILE* openRegularFile(const std::filesystem::path& file, std::size_t cap, std::string& why, std::size_t* bytes) {
  std::size_t size = 0;
  const int fd = openChecked(file, cap, why, size);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    // The reason is built before close, which may overwrite errno. A failed fdopen leaves the
    // descriptor open.
    why = std::string("cannot be read (") + std::strerror(errno) + ")";
    ::close(fd);
    return nullptr;
  }
  if (bytes) *bytes = size;
  return f;
}

}  // namespace eng
