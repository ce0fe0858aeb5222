// The battery scene played as a player would, on the real scene file: two screws out, the lid off,
// the old battery out, the voltmeter check, the new battery and the lid in, two screws in, "next".
// Plus the edge cases of the screwdriver's two targets and of the drops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/SceneEnd.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SoundManager.h"
#include "kit/ButtonEffect.h"
#include "kit/PingPongEffect.h"
#include "levels/laptop/s2_Battery.h"
#include "levels/laptop/s2_drag.h"
#include "levels/laptop/screw_drag.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"
#include "support/Player.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// The finger carries the screwdriver to these two screw spots. Its tip is 0.48 above its centre,
// so for a screw at y 1 the centre belongs near 0.52; 0.5 is well inside the right-hand target,
// whose lower bound is 0.11.
constexpr Vec2 kRightScrewSpot{2.33f, 0.5f};
constexpr Vec2 kLeftScrewSpot{-2.75f, 0.45f};
constexpr Vec2 kBaySpot{-0.18f, 0.5f};

class Battery : public test::LevelScene {
 protected:
  void SetUp() override { enter(scenes::kBattery, 0, 5); }

  s2_Battery& controller() { return *obj("s2_Battery").getComponent<s2_Battery>(); }

  // Takes both screws out, right before left, because the left target ignores the tool until the
  // right one is done. The waits let the screwdriver arrive, turn and come back, then leave while
  // the lid moves aside; with shorter ones the next press could come before the tool is ready.
  void removalPass() {
    game.wait(0.9);
    carry("item1", kRightScrewSpot);
    game.wait(2.3);
    carry("item1", kLeftScrewSpot);
    game.wait(3.0);
  }
  // Must follow removalPass, since "old" takes no tap until the screws and the lid are off. The
  // long wait covers the needle's turn, the closing of the meter and the message passing by. A
  // failed ASSERT leaves this helper only; the test that called it runs on.
  void measure() {
    ASSERT_TRUE(game.tap("old"));
    game.wait(2.6);
    carry("wire1", {1.33f, -1.6f});
    carry("wire2", {1.09f, -1.6f});
    ASSERT_TRUE(game.tap("needle"));
    game.wait(7.0);
  }
};

TEST_F(Battery, ThePlayerReplacesTheBatteryAndGoesOnToTheChipScene) {
  // towel is true while the right-hand screw is the one due, and turns false once the screwdriver
  // lands there. The three buttons start disabled, so a tap out of turn can't skip a step.
  EXPECT_TRUE(GameManager::Instance().towel);
  EXPECT_FALSE(buttonEnabled("old"));
  EXPECT_FALSE(buttonEnabled("needle"));
  EXPECT_FALSE(buttonEnabled("btn"));

  removalPass();
  EXPECT_EQ(controller().screwCount, 2);
  EXPECT_FALSE(GameManager::Instance().towel);
  // A removed screw shrinks to nothing but stays at its hole, so the refitting pass only has to
  // bring its scale back to 1.
  for (const char* s : {"screw1", "screw2"}) EXPECT_EQ(obj(s).transform.localScale, Vec3(0.f)) << s;
  EXPECT_EQ(at("screw1"), Vec3(2.34f, 1.f, 0.f));
  EXPECT_EQ(at("screw2"), Vec3(-2.76f, 1.f, 0.f));
  EXPECT_LT(at("item1").x, -4.8f) << "the screwdriver left";
  EXPECT_NEAR(at("lid").x, s2_Battery::kLidAside.at.x, 1e-4f) << "the lid lies aside on the table";
  EXPECT_TRUE(buttonEnabled("old"));
  EXPECT_FLOAT_EQ(alpha("arrw3"), 1.f);

  measure();
  EXPECT_EQ(controller().wireCount, 2);
  EXPECT_FALSE(buttonEnabled("needle"));
  EXPECT_NEAR(zTurn("needle"), -28.f, 0.01f);
  EXPECT_EQ(obj("popup").transform.localScale, Vec3(0.f, 0.f, 1.f)) << "the meter closed again";
  EXPECT_NEAR(at("wire1").y, -5.4f, 1e-4f);
  EXPECT_LT(at("text").x, -4.8f) << "the message came and went";
  EXPECT_TRUE(buttonEnabled("btn"));
  EXPECT_NE(obj("btn").getComponent<ButtonEffect>(), nullptr);

  ASSERT_TRUE(game.tap("btn"));
  game.wait(0.7);
  // The tap takes away both the collider and the effect, so "btn" can't be pressed a second time
  // while the new battery is fitted.
  EXPECT_FALSE(obj("btn").getComponent<eng::BoxCollider>()->enabled());
  EXPECT_EQ(obj("btn").getComponent<ButtonEffect>(), nullptr);
  carry("newBattery", kBaySpot);
  EXPECT_EQ(at("newBattery"), Vec3(-0.18f, 0.49f, 0.f));
  EXPECT_EQ(obj("newBattery").getComponent<eng::SpriteRenderer>()->sortingOrder, 6);
  game.wait(0.7);
  carry("lid", {-0.19f, 1.f});
  EXPECT_EQ(at("lid"), Vec3(-0.19f, 1.f, 0.f));
  EXPECT_EQ(obj("lid").getComponent<eng::SpriteRenderer>()->sortingOrder, 7);

  game.wait(1.9);
  EXPECT_EQ(obj("screw1").transform.localScale, Vec3(1.f));
  EXPECT_TRUE(GameManager::Instance().towel) << "the refitting pass starts on the right-hand screw";
  carry("item1", kRightScrewSpot);
  EXPECT_EQ(controller().screwDriverCheck, 1);
  game.wait(1.7);
  carry("item1", kLeftScrewSpot);
  EXPECT_EQ(controller().screwDriverCheck, 2);
  game.wait(3.0);
  EXPECT_FLOAT_EQ(at("btn").x, 9.f);
  // Only y is compared with the rest position, since the ping-pong effect moves the arrow sideways
  // once it has arrived.
  EXPECT_FLOAT_EQ(at("next").y, kit::kNextRest.y);
  EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());

  ASSERT_TRUE(game.tap("next"));
  ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kChips);
}

TEST_F(Battery, WhileTheRightHandScrewIsDueTheLeftHandTargetIgnoresTheScrewdriver) {
  game.wait(0.9);
  ASSERT_TRUE(game.press("item1"));
  EXPECT_FLOAT_EQ(alpha("arrw1"), 1.f);
  EXPECT_FLOAT_EQ(alpha("arrw2"), 0.f);
  ASSERT_TRUE(game.move(kLeftScrewSpot, 0.5));
  ASSERT_TRUE(game.hold(0.3));
  EXPECT_NE(obj("item1").getComponent<s2_drag>(), nullptr) << "still in the hand";
  EXPECT_EQ(controller().screwCount, 0);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("item1"), s2_Battery::kDriverWait) << "back where its drag found it";
  EXPECT_FLOAT_EQ(alpha("arrw1"), 0.f);
  game.wait(0.7);
  EXPECT_LT(obj("item1").transform.localScale.x, 0.99f) << "the idle pulse runs again";
}

TEST_F(Battery, TheScrewdriverDropsOnEnteringTheTargetAndNotOnItsBound) {
  game.wait(0.9);
  ASSERT_TRUE(game.press("item1"));
  // Exactly on the lower bound (y 0.11) is outside; one step inside drops at once, before release.
  ASSERT_TRUE(game.move(Vec2(2.33f, 0.11f), 0.3));
  EXPECT_NE(obj("item1").getComponent<s2_drag>(), nullptr);
  // One frame moves the centre from y 0.11 to 0.2, past the bound, with the finger still down. The
  // drag must be gone by then; otherwise the release that follows would send the tool back to its
  // waiting place.
  ASSERT_TRUE(game.move(Vec2(2.33f, 0.2f), test::Player::kFrame));
  EXPECT_EQ(obj("item1").getComponent<s2_drag>(), nullptr);
  EXPECT_EQ(obj("item1").getComponent<eng::BoxCollider>(), nullptr);
  EXPECT_EQ(at("item1"), s2_Battery::kOnRightScrew);
  EXPECT_FALSE(GameManager::Instance().towel);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("item1"), s2_Battery::kOnRightScrew) << "no release follows a drop";
}

TEST_F(Battery, TheScrewdriverOfTheRefittingPassIsSilentAndTurnsScrewOneFirst) {
  removalPass();
  measure();
  ASSERT_TRUE(game.tap("btn"));
  game.wait(0.7);
  carry("newBattery", kBaySpot);
  game.wait(0.7);
  carry("lid", {-0.19f, 1.f});
  game.wait(1.9);
  EXPECT_NE(obj("item1").getComponent<screw_drag>(), nullptr);
  EXPECT_EQ(obj("item1").getComponent<s2_drag>(), nullptr);
  // Wait for the earlier cues to end: the effect source then plays nothing.
  game.wait(2.0);
  eng::AudioSource& fx = *SoundManager::instance->effectSource;
  ASSERT_EQ(fx.oneShotsPlaying(), 0);
  ASSERT_TRUE(game.press("item1"));
  // A single-frame move puts the tool in the target at once, and three more frames are enough for
  // screw1 to pass 10 degrees. The absolute value leaves the turning direction open.
  ASSERT_TRUE(game.move(kRightScrewSpot, test::Player::kFrame));
  EXPECT_EQ(obj("item1").getComponent<screw_drag>(), nullptr) << "dropped on the first frame inside";
  game.frames(3);
  EXPECT_EQ(fx.oneShotsPlaying(), 0) << "no click on press, no sound on the drop";
  EXPECT_GT(std::abs(zTurn("screw1")), 10.f) << "screw1 turns first";
  EXPECT_NEAR(zTurn("screw2"), 0.f, 0.01f) << "screw2 waits its turn";
  ASSERT_TRUE(game.release());
}

TEST_F(Battery, TheWiresCarryTheirTag) {
  EXPECT_EQ(obj("wire1").tag, "wires");
  EXPECT_EQ(obj("wire2").tag, "wires");
}

// Every rectangle lies over what the player sees there and its hint points into it.
struct Area {
  const char* name;
  VoltmeterCheck::Zone zone;
  const char* hint;
  const char* underneath;  // the object drawn there
};

TEST_F(Battery, EachTargetLiesOverItsPartAndItsHintPointsIntoIt) {
  const Area areas[] = {
      {"right-hand screw", s2_Battery::kRightScrew, "arrw1", "screw1"},
      {"left-hand screw", s2_Battery::kLeftScrew, "arrw2", "screw2"},
      {"battery bay", s2_Battery::kBay, "arrw3", "old"},
  };
  for (const Area& a : areas) {
    SCOPED_TRACE(a.name);
    // The screwdriver's tip is 0.48 above its centre, where the screw is.
    const Vec3 under = at(a.underneath);
    // Screw targets test the tool's centre, so the probe sits 0.48 under the screw: a screw at y 1
    // is probed at 0.52. The bay is probed at the old battery's own centre, unshifted.
    const Vec3 probe = std::string(a.underneath).starts_with("screw") ? under - Vec3(0.f, 0.48f, 0.f) : under;
    EXPECT_TRUE(a.zone.holds(probe));
    // The arrow's tip is 0.35 under its centre. It is compared with the part itself, not with the
    // probe, tightly across (0.3) and loosely in height (1).
    const Vec3 tip = at(a.hint) + Vec3(0.f, -0.35f, 0.f);
    EXPECT_LT(std::abs(tip.x - under.x), 0.3f);
    EXPECT_LT(std::abs(tip.y - under.y), 1.f);
  }
}

}  // namespace
