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

std::string Services::storePage(const std::string& package) const {
  return std::string(storeApp ? kStoreLink : kStoreWebPage) + package;
}

void Services::openURL(const std::string& url) {
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  const bool store = storeApp && url.rfind(kStoreLink, 0) == 0;
  if (!web && !store) {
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
  char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    log_.warning("could not start " + opener + " for " + url);
    return;
  }
  // Collected once it has ended (reapOpeners): it hands over and exits quickly, but not at once.
  openers_.push_back(static_cast<int>(pid));
#endif
}

void Services::reapOpeners() {
#ifndef __EMSCRIPTEN__
  std::erase_if(openers_, [](int pid) {
    int status = 0;
    const pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    return r != 0;  // ended and collected, or not ours to wait for any more
  });
#endif
}

void Services::vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  vibrations_.push_back(milliseconds);
  if (vibrator) vibrator(milliseconds);
}

}  // namespace eng
