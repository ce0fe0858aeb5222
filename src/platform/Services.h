#pragma once
// Platform services: screen flags, quitting, opening links and network reachability.
#include <string>
#include <vector>

namespace eng {

class Log;

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Services {
 public:
  explicit Services(Log& log) : log_(log) {}

  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int sleepTimeout = -2;  // -1 never sleep, -2 system setting
  bool fullScreen = true;
  Reachability reachability = Reachability::ViaLocalAreaNetwork;

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens a link in the system's handler. Never through a shell: only http and https links reach the
  // opener (the desktop's xdg-open run directly); anything else is logged and ignored.
  void openURL(const std::string& url);
  const std::vector<std::string>& openedLinks() const { return opened_; }
  // Off in tests and headless runs: links are recorded, not opened.
  bool launchOpener = false;

 private:
  Log& log_;
  bool quitRequested_ = false;
  std::vector<std::string> opened_;
};

}  // namespace eng
