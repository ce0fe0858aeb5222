// The screen-and-wiring scene played as a player would, on the real scene file, for the laptop
// (plier, four screws through the screw detectors, voltmeter) and the tablet (edge tool, plier,
// voltmeter), plus the edge cases of the screwdriver and the plier.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SceneList.h"
#include "kit/CollisionScript.h"
#include "kit/PingPongEffect.h"
#include "levels/laptop/s3_Screen.h"
#include "levels/laptop/s3_drag.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"
#include "support/Player.h"

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr int kLaptop = 1;
constexpr int kTablet = 2;
// Both the plier and the screwdriver wait here, and each returns to exactly this point when it is
// let go without having worked.
constexpr Vec3 kToolWait{-4.25f, -0.3f, 1.f};
// Where the screwdriver's centre must be for its tip to touch each screw.
constexpr Vec2 kOnScrew[4] = {{2.98f, -1.55f}, {-3.02f, -1.55f}, {3.62f, -2.38f}, {-3.65f, -2.38f}};

class Screen : public test::LevelScene {
 protected:
  // Hides the three-argument enter of the base class, so a test in this fixture names only the
  // device.
  void enter(int device) { LevelScene::enter(scenes::kScreen, device, 9); }

  // Plays the laptop from its opening to the screwdriver being ready, and so needs enter(kLaptop)
  // first. The waits cover the animations between one tool and the next. An ASSERT that fails in
  // here leaves this helper only; the calling test goes on.
  void laptopToScrews() {
    game.wait(1.2);
    ASSERT_TRUE(game.tap("btn1"));
    game.wait(1.1);
    carry("item1", {2.3f, -0.8f});
    game.wait(3.1);
    ASSERT_TRUE(game.tap("btn2"));
    game.wait(1.1);
  }
  // The last part is the same for both devices: the two wires are dropped at one common point, the
  // needle is tapped, and the arrow is live after the reading. That single point has to be a valid
  // drop on the laptop and on the tablet alike.
  void meterAndNext() {
    carry("wire1", {-0.4f, -1.3f});
    carry("wire2", {-0.4f, -1.3f});
    ASSERT_TRUE(game.tap("needle"));
    game.wait(5.6);
    EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());
    ASSERT_TRUE(game.tap("next"));
    ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
    // The loading screen is the same scene whatever follows, so only this index shows where the
    // player is being taken.
    EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kChips);
  }
};

TEST_F(Screen, OnTheLaptopThePlierTakesTheScreenAndFourScrewsComeOut) {
  enter(kLaptop);
  EXPECT_TRUE(obj("laptop").activeSelf());
  EXPECT_FALSE(obj("tablet").activeSelf());
  EXPECT_FALSE(obj("tabletbottom").activeSelf());
  EXPECT_EQ(obj("bg").getComponent<eng::SpriteRenderer>()->sprite, "s1_Laptop/bg1");
  EXPECT_EQ(obj("text").getComponent<eng::SpriteRenderer>()->sprite, "s1_Laptop/d/text");
  EXPECT_TRUE(game->log().contains("a"));

  laptopToScrews();
  EXPECT_EQ(obj("screen").transform.parent(), &obj("item1").transform) << "the plier carried the screen off";
  // The view is 1.5 times as wide as it is high. With 3.2 units from the middle to the lower edge,
  // the side edge is at 3.2 * 1.5 = 4.8, so beyond -4.8 the middle of the screen is out on the
  // left.
  EXPECT_LT(at("screen").x, -4.8f);
  EXPECT_NEAR(at("laptopbottom").y, s3_Screen::kLaptopBottomIn.y, 1e-3f);
  EXPECT_FLOAT_EQ(alpha("btn1"), 0.5f) << "the used button stays half transparent";

  // The tool count names the screw due: it is 1 before the first screw and n + 1 once screw n is
  // out, ending at 5.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("screw " + std::to_string(n));
    ASSERT_TRUE(game.press("item2"));
    EXPECT_FLOAT_EQ(alpha("arrw_" + std::to_string(n)), 1.f) << "the hint names the screw due";
    EXPECT_TRUE(obj("col").getComponent<eng::BoxCollider>()->isTrigger);
    ASSERT_TRUE(game.move(kOnScrew[n - 1], 0.5));
    // The drag component goes while the finger is still down, so the release that follows has
    // nothing left to drop.
    EXPECT_EQ(obj("item2").getComponent<s3_drag>(), nullptr) << "the detector took it out of the hand";
    ASSERT_TRUE(game.release());
    EXPECT_FLOAT_EQ(alpha("arrw_" + std::to_string(n)), 0.f);
    game.wait(2.6);
    EXPECT_EQ(toolCount(), n + 1);
    const Vec3 out = at("screw" + std::to_string(n));
    EXPECT_GT(std::fabs(out.x), 4.1f) << "put aside on the desk, beside the underside";
    EXPECT_GT(out.y, -3.1f) << "and in sight";
  }
  EXPECT_LT(at("item2").x, -4.8f) << "after the fourth screw the screwdriver leaves";
  game.wait(3.4);
  EXPECT_FLOAT_EQ(at("btn1").x, 9.f);
  EXPECT_FLOAT_EQ(at("btn2").x, 9.f);
  meterAndNext();
}

TEST_F(Screen, OnTheTabletTheEdgeToolRunsRoundTheGlassAndTheMeterFollowsTheUnderside) {
  enter(kTablet);
  EXPECT_FALSE(obj("laptop").activeSelf());
  EXPECT_TRUE(obj("tablet").activeSelf());
  EXPECT_EQ(obj("text").getComponent<eng::SpriteRenderer>()->sprite, "s1_Laptop/b/text2");
  game.wait(0.9);
  ASSERT_TRUE(game.press("chip"));
  EXPECT_FLOAT_EQ(alpha("chip_pointer"), 1.f);
  // The move lasts a single frame, so the tool's round starts at a known moment and the waits
  // below can be counted from it.
  ASSERT_TRUE(game.move(Vec2(0.f, 1.4f), test::Player::kFrame));  // dropped on this frame
  ASSERT_TRUE(game.release());
  EXPECT_EQ(obj("chip").getComponent<eng::SpriteRenderer>()->sortingOrder, 5);
  EXPECT_FLOAT_EQ(alpha("chip_pointer"), 0.f);
  // Four legs of 0.8 s: down the left edge, along the bottom, up the right, along the top.
  game.wait(0.8);
  EXPECT_NEAR(at("chip").y, -2.5f, 0.05f);
  // 0.8 + 2.25 = 3.05 s since the drop. Three legs end at 2.4 s and the fourth at 3.2 s, so the
  // tool is 0.65 s into the top edge and already left of the middle.
  game.wait(2.25);
  // The remainder brings any angle into -180 to 180 and abs joins the two ends, so 180, -180 and
  // 540 all pass as the same half turn.
  EXPECT_NEAR(std::abs(std::remainder(obj("chip").transform.eulerAngles().z, 360.f)), 180.f, 0.01f)
      << "on its fourth leg, along the top edge";
  EXPECT_NEAR(at("chip").y, 1.61f, 0.01f);
  EXPECT_LT(at("chip").x, 0.f);
  game.wait(1.85);
  EXPECT_LT(at("chip").x, -4.8f);
  EXPECT_TRUE(buttonEnabled("btn1"));

  ASSERT_TRUE(game.tap("btn1"));
  game.wait(1.1);
  carry("item1", {1.15f, -1.9f});
  // One long wait, since no second button has to be tapped here: the plier's work leads straight
  // on to the meter.
  game.wait(5.8);
  EXPECT_NEAR(at("tabletbottom").y, s3_Screen::kTabletBottomIn.y, 1e-3f);
  EXPECT_FLOAT_EQ(at("btn1").x, 3.88f) << "the first button stays";
  EXPECT_FLOAT_EQ(at("btn2").x, 9.f) << "the second is never offered";
  meterAndNext();
}

TEST_F(Screen, TheScrewdriversTipOnAScrewNotDueOnlyWritesTheLogLines) {
  enter(kLaptop);
  laptopToScrews();
  ASSERT_TRUE(game.press("item2"));
  // Emptied so that the lines looked for below can only come from this touch, not from the steps
  // before it.
  game->log().clear();
  ASSERT_TRUE(game.move(kOnScrew[2], 0.5));  // screw3 while screw1 is due
  ASSERT_TRUE(game.hold(0.2));
  EXPECT_TRUE(game->log().contains("Trigger screw3"));
  EXPECT_TRUE(game->log().contains("crack1*******"));
  EXPECT_NE(obj("item2").getComponent<s3_drag>(), nullptr) << "still in the hand";
  EXPECT_NE(obj("screw3").getComponent<CollisionScript>(), nullptr);
  EXPECT_EQ(toolCount(), 1);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("item2"), kToolWait) << "back where its drag found it";
  EXPECT_FALSE(obj("col").getComponent<eng::BoxCollider>()->isTrigger) << "the tip leaves trigger mode";
  EXPECT_TRUE(game->log().contains("d"));
  // The same screwdriver then goes to screw1, which shows that the wrong touch has not blocked the
  // right one.
  game.wait(0.5);
  carry("item2", kOnScrew[0]);
  EXPECT_EQ(obj("screw1").getComponent<CollisionScript>(), nullptr) << "screw1, due, reacts";
}

TEST_F(Screen, OnTheTabletThePlierLetGoOverTheLaptopsTargetReturns) {
  enter(kTablet);
  game.wait(0.9);
  carry("chip", {0.f, 1.4f});
  // 4.9 s is the edge tool's whole round and exit, the sum of the waits in the full tablet test
  // (0.8 + 2.25 + 1.85).
  game.wait(4.9);
  ASSERT_TRUE(game.tap("btn1"));
  game.wait(1.1);
  carry("item1", {2.9f, -0.2f});  // inside the laptop's rectangle, outside the tablet's
  EXPECT_EQ(at("item1"), kToolWait);
  EXPECT_NE(obj("item1").getComponent<s3_drag>(), nullptr);
  // The sorting order is read from the plier's first child, which carries a sprite of its own.
  EXPECT_EQ(obj("item1").transform.child(0)->gameObject().getComponent<eng::SpriteRenderer>()->sortingOrder, 22);
  EXPECT_FLOAT_EQ(alpha("arrw1"), 0.f);
}


}  // namespace
