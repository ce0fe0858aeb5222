#pragma once
// Platform services: screen flags, quitting, opening links and network reachability.
#include <functional>
#include <string>
#include <string_view>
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
  // opener (the desktop's xdg-open run directly), and the store's own links where a store app is there
  // to take them; anything else is logged and ignored.
  void openURL(const std::string& url);
  const std::vector<std::string>& openedLinks() const { return opened_; }
  // Off in tests and headless runs: links are recorded, not opened.
  bool launchOpener = false;
  // The program started with the link as its one argument.
  std::string opener = "xdg-open";
  // A store app takes "market://" links on this device. Not so on the desktop or in a browser, where
  // the store's web page stands in for it (storePage).
  bool storeApp = false;
  static constexpr std::string_view kStoreLink = "market://details?id=";
  static constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";
  // The store's page of a package: its app link where the app is there, its web page elsewhere.
  std::string storePage(const std::string& package) const;

  // A pulse of the device's vibration motor. The back end sets `vibrator` where there is one; where
  // there is none a pulse does nothing. Every pulse asked for is kept, in milliseconds, for tests.
  void vibrate(int milliseconds);
  std::function<void(int)> vibrator;
  const std::vector<int>& vibrations() const { return vibrations_; }

  // Collects the openers that have ended, without waiting for those still running (a browser started
  // by the opener may keep it alive). The engine calls it every frame: no opener is left a zombie.
  void reapOpeners();
  // The openers started and not collected yet.
  const std::vector<int>& runningOpeners() const { return openers_; }

 private:
  Log& log_;
  bool quitRequested_ = false;
  std::vector<std::string> opened_;
  std::vector<int> openers_;  // process ids
  std::vector<int> vibrations_;
};

}  // namespace eng
