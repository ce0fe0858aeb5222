// The chip and broken-screen scenes, entered from the main menu with consent (so the ad manager is up),
// meet their interstitial at several moments with a finger held through each: during the loading
// overlay, at its end, late, failing to show, not filled, and opening over a tool in the hand. Nothing
// the finger held may move while the scene waits, a carried tool goes back when an ad takes the
// finger, and the rest of the scene is then played to its end by its walkthrough.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/MobAdsNetwork.h"
#include "app/Action.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Prefs.h"
#include "screens/LoadingGate.h"
#include "screens/ScreensFixture.h"

namespace {

using eng::Vec3;

enum class Moment {
  DuringOverlay,  // the finger goes down on a tool while the overlay runs and stays down past the ad
  AtOverlayEnd,   // down just before the overlay ends, the card opens under it
  Late,           // the card takes 2 s to open after it was asked for
  FailsToShow,    // the ad was loaded but cannot be presented
  NoFill,         // no interstitial ever loads: nothing opens
  OverATool,      // the gate is gone, a tool is carried over another part, and an ad opens anyway
};

struct AdBreak {
  const char* name;
  int scene;
  const char* held;     // what the finger goes down on while the scene loads
  const char* watched;  // what that press would move if the scene took it
  const char* button;  // OverATool: the tool button that offers the tool, if any
  const char* tool;    // OverATool: the tool carried
  const char* over;     // and where to, clear of its target: an object,
  eng::Vec2 overPoint;  // or this point when none is named
  const char* script;  // the rest of the scene
  int endScene;        // where that road ends
  Moment moment;
};

void PrintTo(const AdBreak& b, std::ostream* os) { *os << b.name; }

constexpr double kOverlay = 3.0;  // the bar grows from 0.77 to 3.77 at one unit a second

class AdBreakTest : public ::testing::TestWithParam<AdBreak> {
 protected:
  void SetUp() override {
    const AdBreak& b = GetParam();
    eng::SimulatedAds::Settings& s = run.ads->settings();
    if (b.moment == Moment::Late) s.showSeconds = 2;
    if (b.moment == Moment::NoFill) s.fill = eng::FillMode::Fail;
    if (b.moment == Moment::FailsToShow) run.ads->script(unit(), {eng::AdOutcome::showFails()});
    run.e().prefs().setInt("Privacy", 2);
    run.e().prefs().setInt("ConsentSet", 1);
    ASSERT_TRUE(run.game.start(scenes::kMainMenu));
    run.seconds(1.5);  // the network starts and the first interstitial loads
    ASSERT_NE(MobAdsNetwork::instance, nullptr);
    ASSERT_TRUE(MobAdsNetwork::instance->initialized);
    GameManager::Instance().selectionCheck = 2;  // the walkthroughs play the tablet
    run.e().loadScene(b.scene);
    run.frames(1);
    ASSERT_EQ(run.scene(), b.scene);
  }
  static std::string unit() { return "ca-app-pub-3940256099942544/1033173712"; }

  bool gateHolding() {
    eng::GameObject* g = run.find(LoadingGate::kObject);
    return g && g->getComponent<LoadingGate>()->holding();
  }
  Vec3 at(const char* name) { return run.any(name)->transform.position(); }

  // Plays the scene's walkthrough from its first line.
  void playTheRest(const char* script) {
    std::ifstream in(std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/" + script);
    std::string line, error;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      if (line.empty() || line[0] == '#') continue;
      auto a = app::parseAction(std::string_view(line), error);
      ASSERT_TRUE(a) << script << ":" << n << ": " << error;
      ASSERT_TRUE(run.game.run(*a)) << script << ":" << n;
    }
  }

  screenstest::Launch run;
};

TEST_P(AdBreakTest, TheFingerLosesNothingAndTheSceneIsPlayedToItsEnd) {
  const AdBreak& b = GetParam();
  eng::Engine& e = run.e();
  const Vec3 start = at(b.watched);
  EXPECT_TRUE(gateHolding()) << "the scene waits while it loads";

  switch (b.moment) {
    case Moment::DuringOverlay:
    case Moment::AtOverlayEnd:
    case Moment::Late:
    case Moment::FailsToShow:
    case Moment::NoFill: {
      const bool early = b.moment == Moment::DuringOverlay;
      run.seconds(early ? 1.5 : kOverlay - 0.1);
      ASSERT_TRUE(run.game.press(b.held));
      ASSERT_NE(e.pressedObject(), nullptr);
      EXPECT_EQ(e.pressedObject()->name, "loadingShade") << "the shade takes the press, not the scene";
      ASSERT_TRUE(run.game.move(eng::Vec2(0.5f, 0.f), 0.4));
      run.game.hold(early ? 1.5 : 0.6);  // past the overlay's end
      EXPECT_EQ(at(b.watched), start) << "nothing moved under the finger";
      if (b.moment == Moment::Late) {
        EXPECT_FALSE(run.ads->fullScreenShowing());
        EXPECT_TRUE(gateHolding()) << "the ad asked for is still on its way";
        EXPECT_TRUE(run.active("loadingWait")) << "and the screen says it is loading";
        run.game.hold(2.0);
      }
      const bool anAd = b.moment != Moment::FailsToShow && b.moment != Moment::NoFill;
      EXPECT_EQ(run.ads->fullScreenShowing(), anAd);
      ASSERT_TRUE(run.game.release());
      if (anAd) {
        EXPECT_TRUE(gateHolding());
        ASSERT_TRUE(run.closeAd());
      }
      run.frames(2);
      EXPECT_FALSE(gateHolding()) << "play goes on once the ad is over";
      EXPECT_EQ(at(b.watched), start);
      break;
    }
    case Moment::OverATool: {
      run.seconds(kOverlay + 0.1);
      ASSERT_TRUE(run.closeAd());
      run.seconds(1.0);  // the next interstitial loads
      ASSERT_FALSE(gateHolding());
      if (b.button) {
        ASSERT_TRUE(run.tap(b.button));
        run.seconds(1.1);
      }
      const Vec3 rest = at(b.tool);
      ASSERT_TRUE(run.game.press(b.tool));
      ASSERT_TRUE(b.over ? run.game.move(b.over, 0.4) : run.game.move(b.overPoint, 0.4));
      ASSERT_NE(at(b.tool), rest) << "the tool is in the hand";
      MobAdsNetwork::instance->ShowInterstitial();  // the card's own timing
      run.frames(3);
      ASSERT_TRUE(run.ads->fullScreenShowing());
      EXPECT_EQ(e.pressedObject(), nullptr) << "the ad ended the press";
      EXPECT_EQ(at(b.tool), rest) << "the tool went back as if let go";
      run.game.hold(0.5);
      ASSERT_TRUE(run.game.release());
      ASSERT_TRUE(run.closeAd());
      EXPECT_EQ(at(b.tool), rest);
      break;
    }
  }

  // Whatever came, the scene is played to its end from where it stands.
  playTheRest(b.script);
  EXPECT_EQ(run.scene(), b.endScene);
  if (b.endScene == scenes::kSelection) {
    EXPECT_EQ(run.prefs("LEVEL_3_LOCKED"), 1);
  }
}

// A chip carried over another chip's socket (where the stranded chips of old were left); the screen
// tool to the table's left, away from the tablet. Held while loading: a chip, the screen tool's button.
AdBreak chips(const char* name, Moment m) {
  return {name,    scenes::kChips, "part1", "part1", nullptr, "part1",    "part2a", {}, "chips_tablet.jsonl",
          scenes::kBrokenScreen, m};
}
AdBreak broken(const char* name, Moment m) {
  return {name, scenes::kBrokenScreen, "btn1", "item1", "btn1", "item1", nullptr, {-3.f, 1.f}, "broken_tablet.jsonl",
          scenes::kSelection, m};
}

INSTANTIATE_TEST_SUITE_P(
    ChipsAndBrokenScreen, AdBreakTest,
    ::testing::Values(chips("ChipsHeldDuringTheOverlay", Moment::DuringOverlay),
                      chips("ChipsHeldAsTheOverlayEnds", Moment::AtOverlayEnd),
                      chips("ChipsWithALateAd", Moment::Late), chips("ChipsAdFailsToShow", Moment::FailsToShow),
                      chips("ChipsNoAdFills", Moment::NoFill), chips("ChipsAdOpensOverACarriedChip", Moment::OverATool),
                      broken("BrokenHeldDuringTheOverlay", Moment::DuringOverlay),
                      broken("BrokenHeldAsTheOverlayEnds", Moment::AtOverlayEnd),
                      broken("BrokenWithALateAd", Moment::Late), broken("BrokenAdFailsToShow", Moment::FailsToShow),
                      broken("BrokenNoAdFills", Moment::NoFill),
                      broken("BrokenAdOpensOverACarriedTool", Moment::OverATool)),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
