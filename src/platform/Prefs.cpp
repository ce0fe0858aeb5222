#include "platform/Prefs.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Quote.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

// Creates a file of its own next to `file` (a new name, never an existing file or a link planted
// there), writes the whole text and flushes it to the disk. Its name when it worked; else empty, with
// `why` set.
fs::path writeSyncedTemp(const fs::path& file, const std::string& text, const std::function<std::string()>& name,
                         std::string& why) {
  fs::path tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    tmp = file;
    tmp += name();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = std::strerror(errno);
    return {};
  }
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (!ok) why = std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (ok) return tmp;
  std::error_code ec;
  fs::remove(tmp, ec);
  return {};
}

}  // namespace

std::string Prefs::freshTemporaryName() {
  static std::atomic<unsigned> counter{0};
  std::random_device entropy;
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%08x", static_cast<long>(::getpid()), counter++, entropy());
  return suffix;
}

namespace {

// The temporary files that a game killed between writing and renaming left behind: those whose
// writer (the pid in their name) is gone. A running game's own are left alone.
void removeOrphans(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code gone;
      fs::remove(it->path(), gone);
    }
  }
}

void syncFolder(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path Prefs::defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tiny-repair-shop";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "tiny-repair-shop";
  return fs::path(".") / "tiny-repair-shop-data";
}

void Prefs::open(const fs::path& dir) {
  values_.clear();
  strings_.clear();
  file_.clear();
  writeFailedLogged_ = false;
  if (dir.empty()) return;
  file_ = dir / "prefs.json";
  std::error_code ec;
  std::string text;
  removeOrphans(file_);
  std::string problem = readRegularFile(file_, filecap::kPrefs, text);
  if (problem == kNoSuchFile) return;  // a first start

  try {
    // A pipe, a device or a huge file is bad preferences too, set aside as any other.
    if (!problem.empty()) throw std::runtime_error(problem);
    const auto j = parseJson(text);
    if (!j.is_object()) throw std::runtime_error("is not a JSON object");
    std::map<std::string, int, std::less<>> read;
    std::map<std::string, std::string, std::less<>> texts;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it->is_string()) {
        if (it->get_ref<const std::string&>().size() > kMaxString)
          throw std::runtime_error("value of " + inQuotes(it.key()) + " is longer than " + std::to_string(kMaxString) +
                                   " bytes");
        texts[it.key()] = it->get<std::string>();
        continue;
      }
      if (!it->is_number_integer()) throw std::runtime_error("value of " + inQuotes(it.key()) + " is not an integer");
      // Stored values are 32-bit; a larger one is damage, not a value to wrap.
      const bool fits = it->is_number_unsigned()
                            ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  it->get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) throw std::runtime_error("value of " + inQuotes(it.key()) + " does not fit in 32 bits");
      read[it.key()] = it->get<int>();
    }
    values_ = std::move(read);
    strings_ = std::move(texts);
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Keep the unreadable file for whoever wants to look at it, and start from defaults.
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  // Every bad copy is kept: a second one within the same second gets a number of its own.
  fs::path aside;
  for (int n = 0;; ++n) {
    aside = file_;
    aside += ".bad-" + std::to_string(stamp) + (n ? "-" + std::to_string(n) : "");
    if (!fs::exists(aside, ec) && !fs::is_symlink(aside, ec)) break;
  }
  fs::rename(file_, aside, ec);
  const std::string line = "preferences file " + file_.string() + " is unreadable (" + problem + "); " +
                           (ec ? "it could not be moved aside" : "kept as " + aside.filename().string()) +
                           ", starting with defaults";
  log_.error(line);
}

int Prefs::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Prefs::hasKey(std::string_view key) const { return values_.contains(key) || strings_.contains(key); }

void Prefs::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  if (auto s = strings_.find(key); s != strings_.end()) strings_.erase(s);
  values_[std::string(key)] = value;
  save();
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
  auto it = strings_.find(key);
  return std::string(it == strings_.end() ? fallback : std::string_view(it->second));
}

void Prefs::setString(std::string_view key, std::string_view value) {
  if (value.size() > kMaxString) {  // a later start would refuse it, and the whole file with it
    log_.error("preference " + inQuotes(key) + " not kept: its text is longer than " + std::to_string(kMaxString) +
               " bytes");
    return;
  }
  auto it = strings_.find(key);
  if (it != strings_.end() && it->second == value) return;
  if (auto v = values_.find(key); v != values_.end()) values_.erase(v);
  strings_[std::string(key)] = std::string(value);
  save();
}

void Prefs::deleteKey(std::string_view key) {
  const bool had = values_.erase(std::string(key)) + strings_.erase(std::string(key)) > 0;
  if (had) save();
}

bool Prefs::save() {
  if (file_.empty()) return true;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  for (const auto& [k, v] : strings_) j[k] = v;
  // As crash-safe stores do: the new file reaches the disk before it replaces the old one, and the
  // folder (which holds the rename) right after.
  const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  std::string why;
  const fs::path tmp = writeSyncedTemp(file_, text, temporaryName, why);
  bool ok = !tmp.empty();
  if (ok) {
    fs::rename(tmp, file_, ec);
    ok = !ec;
    if (ok) syncFolder(file_.parent_path());
    else why = ec.message();
  }
  if (!ok) {
    if (!tmp.empty()) fs::remove(tmp, ec);
    // The old file stays as it was; say so once, not on every write.
    if (!writeFailedLogged_) {
      const std::string line = "could not save preferences to " + file_.string() + " (" + why +
                               "); progress will not be kept";
      log_.error(line);
      if (onSaveFailed) onSaveFailed(line);
    }
    writeFailedLogged_ = true;
    return false;
  }
  writeFailedLogged_ = false;
#ifdef __EMSCRIPTEN__
  // The page keeps /data in browser storage; hand the new file over now, not when the tab closes.
  EM_ASM({ if (Module.persistData) Module.persistData(); });
#endif
  return true;
}

}  // namespace eng
