#pragma once
// A private X server (Xvfb) for the desktop tests and the render benchmark, so that they run the same
// on a CI machine without a display and on a desktop. Xvfb reports its display number through a pipe
// once it accepts clients (-displayfd), so nothing waits on a clock.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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
    std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      pid_ = -1;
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

}  // namespace testing_support
