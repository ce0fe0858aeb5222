#include "platform/Services.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include "platform/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace eng {

void Services::openURL(const std::string& url) {
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) {
    log_.warning("not opening a link that is not http or https: " + url);
    return;
  }
  opened_.push_back(url);
  if (!launchOpener) return;
#ifdef __EMSCRIPTEN__
  // A new tab, cut off from this page (noopener): the store or ad page cannot script the game.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
  // The link goes to the opener as one argument, never through a shell.
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log_.warning("could not start xdg-open for " + url);
    return;
  }
  // Reap it without blocking the frame loop for long: xdg-open hands over and exits quickly.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
#endif
}

}  // namespace eng
