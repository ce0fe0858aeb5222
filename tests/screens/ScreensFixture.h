#pragma once
// The game as a player meets it, for the screens' tests: the real scene files, a data folder of its
// own (or a shared one, for a second launch), the simulated ad network, and the process-wide state
// of the screens reset as if the game had just started.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/Random.h"
#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ads/SimulatedAds.h"
#include "screens/ExitDialog.h"
#include "screens/LoadingScreen.h"
#include "support/Player.h"

namespace screenstest {

// The statics of the screens start as they do in a fresh process.
inline void freshProcess() {
  LoadingScreen::loadlevelindex = 0;
  LoadingScreen::check_which_is_loading = false;
  LoadingScreen::stop_ads_at_play = false;
  ExitDialog::exitcheck = false;
  GameManager::resetInstance();
  game::reseed(7);
}

// One launch of the game.
struct Launch {
  explicit Launch(const test::TestGameConfig& c = {}) : game((freshProcess(), c)) {
    ads = eng::makeSimulatedAds(game.engine(), "fill");
    game->setAds(ads);
  }

  eng::Engine& e() { return game.engine(); }
  eng::GameObject* find(const std::string& name) { return e().find(name); }
  eng::GameObject* any(const std::string& name) { return e().findIncludingInactive(name); }
  bool active(const std::string& name) {
    eng::GameObject* o = any(name);
    return o && o->activeInHierarchy();
  }
  ToolButton* button(const std::string& name) {
    eng::GameObject* o = any(name);
    return o ? o->getComponent<ToolButton>() : nullptr;
  }
  bool enabled(const std::string& name) {
    ToolButton* b = button(name);
    return b && b->enabled();
  }
  int prefs(const char* key) { return e().prefs().getInt(key); }
  int scene() { return game.engine().sceneIndex(); }
  // A tap, then the frames the tool button needs to finish its pulse and send its message.
  bool tap(const std::string& name) { return game.tap(name) && game.wait(0.15); }
  void frames(int n) { game.frames(n); }
  void seconds(double s) { game.wait(s); }
  void back() { game.back(); }
  // Closes the full-screen ad on top, as a player does: waits for its close button, taps it.
  bool closeAd() {
    if (!ads->fullScreenShowing()) return false;
    for (int i = 0; i < 300 && !ads->closeButtonShown(); ++i) frames(1);
    auto at = ads->closeButtonScreenPosition();
    if (!at) return false;
    const eng::Vec3 w = e().camera().screenToWorld(eng::Vec3(*at, 0.f), e().screen());
    game.tap(eng::Vec2(w));
    frames(2);
    return !ads->fullScreenShowing();
  }

  test::TestGame game;
  std::shared_ptr<eng::SimulatedAds> ads;
};

// A data folder that outlives several launches.
struct SharedData {
  test::TempDir dir{"repairshop-screens"};
  test::TestGameConfig config() const {
    test::TestGameConfig c;
    c.dataDir = dir.path();
    return c;
  }
};

}  // namespace screenstest
