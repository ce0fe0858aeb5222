#pragma once
// A private X server (Xvfb) for the desktop tests and the render benchmark, so that they run the same
// on a CI machine without a display and on a desktop. Xvfb reports its display number through a pipe
// once it accepts clients (-displayfd), so nothing waits on a clock.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

class XServer {
 public:
  explicit XServer(const std::string& screen = "1600x1000x24") {
    const std::string xvfb = findInPath("Xvfb");
    if (xvfb.empty()) {
      why_ = "no Xvfb on PATH (apt-get install xvfb)";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "cannot make a pipe";
      return;
    }
    const std::string fd = std::to_string(fds[1]);
    // -noreset: without it the server resets whenever its last client leaves, and a window opened
    // during that reset fails.
    std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // The server goes with this process, however it ends (a crash or a kill included).
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      close(fds[0]);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0), dup2(null, 1), dup2(null, 2);
      execv(xvfb.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why_ = "cannot start " + xvfb;
      return;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
  }

  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& why() const { return why_; }

  static std::string findInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
      const std::string file = (dir.empty() ? "." : dir) + "/" + name;
      if (access(file.c_str(), X_OK) == 0) return file;
    }
    return {};
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string why_;
};

// Mesa's software GL driver keeps a few bytes for the life of the process and is unloaded when SDL
// closes the display; LeakSanitizer then sees a block from a module that is gone and cannot match it
// against the suppressions of the GL stack. Keeping the driver loaded lets it name the culprit.
inline void keepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"})
    if (dlopen((std::string(dir) + "/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE)) return;
#endif
}

// One server for the whole test or benchmark process, with SDL pointed at it and at a silent sound
// driver; it goes when the process ends.
inline XServer& sharedXServer() {
  static XServer x;
  keepGlDriverLoaded();
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return x;
}

}  // namespace testing_support
