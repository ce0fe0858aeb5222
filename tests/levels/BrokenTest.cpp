// The broken-screen scene (scene 6) played on its real scene file, for both devices: the new screen,
// the four glued edges and, on the laptop, the four bottom screws; then the unlock and the way back
// to the selection. Plus the edge cases of the glue points, the screws and the unlock key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "kit/SceneEnd.h"
#include "core/AppConstants.h"
#include "core/SceneList.h"
#include "kit/PingPongEffect.h"
#include "levels/laptop/s5_Broken.h"
#include "levels/laptop/s5_drag.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"
#include "support/Player.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Device codes passed to the scene. When the unlock key is chosen, 1 is the laptop and any other
// value, 0 included, counts as the tablet.
constexpr int kLaptop = 1;
constexpr int kTablet = 2;

// These waits are the scene's delays and tweens plus a margin: 0.3 + 0.7 = 1.0 s becomes 1.1 here,
// a glued edge's 3.0 s becomes 3.2, a driven screw's 1.4 s becomes 1.6. If a tween in the scene
// grows longer, its wait must grow too, or the next press comes before the tool is in place.
constexpr double kButtonsIn = 1.1;    // second button: 0.3 s delay + 0.7 s slide
constexpr double kToolIn = 1.2;       // the tap's message, 0.3 s delay + 0.7 s slide
constexpr double kPlierOut = 0.7;     // the screen tool leaves in 0.5 s
constexpr double kGlueEdge = 3.2;     // 2 s glide, then the tool comes back (0.3 s delay + 0.7 s)
constexpr double kToBottom = 7.4;     // tool out, buttons out, laptop out, plate in, screws grow
constexpr double kTabletFinale = 5.8; // tool out, buttons out, tablet out, "next" in
constexpr double kDriverIn = 1.3;     // 0.2 s delay + 1 s slide
constexpr double kScrewDriven = 1.6;  // 0.7 s spin, then the driver returns in 0.7 s
constexpr double kLaptopFinale = 2.6; // last spin, driver out, "next" in

class Broken : public test::LevelScene {
 protected:
  // Hides the base enter to fix the scene and leave only the device open. There is no SetUp here,
  // so a test calls this first, before it looks up an object.
  void enter(int device) { LevelScene::enter(scenes::kBrokenScreen, device, 9); }

  // Fits the new screen, after which "btn2" is enabled; takeGlue therefore comes later. The drop
  // point is passed in because it differs: (1.3, -2.0) on the laptop, (0.5, -1.9) on the tablet.
  void fitScreen(Vec2 where) {
    game.wait(kButtonsIn);
    ASSERT_TRUE(game.tap("btn1"));
    game.wait(kToolIn);
    ASSERT_TRUE(game.press("item1"));
    ASSERT_TRUE(game.move(where, 0.5));
    ASSERT_TRUE(game.release());
    game.wait(kPlierOut);
  }
  void takeGlue() {
    ASSERT_TRUE(game.tap("btn2"));
    game.wait(kToolIn);
  }
  // Call with n rising from 1: only the due point is armed, so the tool is not taken at a later
  // one. The wait covers the glide along the edge and the tool's return, after which "item2" can
  // be pressed again.
  void glue(int n) {
    ASSERT_TRUE(game.press("item2"));
    ASSERT_TRUE(game.move("col" + std::to_string(n), 0.5));
    ASSERT_TRUE(game.release());
    game.wait(kGlueEdge);
  }
  // The loose screw is "screw1" and its hole "screw1a". The wait gives the screwdriver time to
  // slide in once the screw is seated, so driveScrew can press it directly.
  void placeScrew(int n) {
    const std::string screw = "screw" + std::to_string(n);
    ASSERT_TRUE(game.press(screw));
    ASSERT_TRUE(game.move(screw + "a", 0.5));
    ASSERT_TRUE(game.release());
    game.wait(kDriverIn);
  }
  // Returns without waiting, so that a caller can look at the turning screw and listen for its
  // sound; the caller waits kScrewDriven before it touches the next screw.
  void driveScrew(int n) {
    ASSERT_TRUE(game.press("item3"));
    ASSERT_TRUE(game.move("screw" + std::to_string(n) + "a", 0.5));
    ASSERT_TRUE(game.release());
  }
};

// ---- Walkthroughs ------------------------------------------------------------------------------------

struct Road {
  const char* name;
  int device;
  Vec2 fit;  // where the screen tool is carried to
  // At the end of the road key must read 1, while otherKey must not exist at all, which is
  // stricter than reading 0.
  const char* key;
  const char* otherKey;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

// Takes WithParamInterface rather than TestWithParam, because Broken is already a test fixture and
// a second ::testing::Test base would make the class ambiguous.
class BrokenRoad : public Broken, public ::testing::WithParamInterface<Road> {};

TEST_P(BrokenRoad, FitsGluesScrewsAndUnlocksTheNextLevelOnTheWayBackToTheSelection) {
  const Road& road = GetParam();
  const bool isLaptop = road.device == kLaptop;
  enter(road.device);
  EXPECT_EQ(obj("laptopGroup").activeSelf(), isLaptop);
  EXPECT_EQ(obj("tabletGroup").activeSelf(), !isLaptop);
  EXPECT_EQ(obj("laptopbottom").activeSelf(), isLaptop);
  EXPECT_EQ(obj("bg").getComponent<eng::SpriteRenderer>()->sprite, isLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");
  EXPECT_EQ(obj("screen").getComponent<eng::SpriteRenderer>()->sprite,
            isLaptop ? "s1_Laptop/a/screen" : "Mobile/02-remove stain/clean_screen");
  EXPECT_EQ(toolCount(), 1);
  // screwCount is static and outlives the scene, so a second run in the same process relies on it
  // being back at 0 on entry.
  EXPECT_EQ(s5_Broken::screwCount, 0);

  fitScreen(road.fit);
  const std::string device = isLaptop ? "laptop" : "tablet";
  ASSERT_EQ(obj("screen").transform.parent(), &obj(device).transform) << "the new screen sits on the device";
  // The position is local to the device, so the screen travels with it when the device slides out.
  EXPECT_EQ(obj("screen").transform.localPosition, isLaptop ? Vec3(0.f, 0.78f, 0.f) : Vec3(0.02f, 0.f, 0.f));
  EXPECT_EQ(obj("screen").transform.localScale, Vec3(1.f));
  EXPECT_TRUE(buttonEnabled("btn2"));

  takeGlue();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("edge " + std::to_string(n));
    glue(n);
    // toolCount names the point that is due: it starts at 1, so it reads 2 after the first edge
    // and 5 after the fourth.
    EXPECT_EQ(toolCount(), n + 1);
    EXPECT_EQ(obj("col" + std::to_string(n)).getComponent<eng::BoxCollider>(), nullptr) << "a glued point is done";
  }
  EXPECT_TRUE(game->log().contains("end"));

  if (isLaptop) {
    game.wait(kToBottom);
    EXPECT_EQ(at("laptopbottom"), Vec3(0.f, -1.94f, 1.f));
    EXPECT_LT(at("laptop").x, -4.8f) << "the laptop was turned over";
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE("screw " + std::to_string(n));
      EXPECT_EQ(game->prefs().getInt(road.key), 0) << "the unlock waits for the end";
      // screwCount was 0 on entry and is 1 once the bottom plate is in; from there it names the
      // due screw and rises after each one is driven.
      EXPECT_EQ(s5_Broken::screwCount, n);
      placeScrew(n);
      EXPECT_FLOAT_EQ(alpha("screw" + std::to_string(n) + "a"), 1.f);
      driveScrew(n);
      game.frames(2);
      EXPECT_TRUE(loopPlaying()) << "the screwdriver turns to its sound";
      game.wait(kScrewDriven);
      EXPECT_FALSE(loopPlaying());
      EXPECT_EQ(obj("screw" + std::to_string(n) + "a").getComponent<eng::BoxCollider>(), nullptr);
    }
    game.wait(kLaptopFinale);
  } else {
    game.wait(kTabletFinale);
    EXPECT_FLOAT_EQ(at("laptopbottom").x, 12.5f) << "no screws on the tablet";
  }

  EXPECT_FLOAT_EQ(at("next").y, kit::kNextRest.y) << "the arrow nudges sideways once it has arrived";
  EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());
  EXPECT_EQ(game->prefs().getInt(road.key), 1);
  EXPECT_FALSE(game->prefs().hasKey(road.otherKey));

  ASSERT_TRUE(game.tap("next"));
  ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kSelection);
}

INSTANTIATE_TEST_SUITE_P(Devices, BrokenRoad,
                         ::testing::Values(Road{"Laptop", kLaptop, {1.3f, -2.0f}, "LEVEL_2_LOCKED", "LEVEL_3_LOCKED"},
                                           Road{"Tablet", kTablet, {0.5f, -1.9f}, "LEVEL_3_LOCKED", "LEVEL_2_LOCKED"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arrow takes a tap from the moment it slides into view; a player who taps it before it has come
// to rest has finished the level all the same, and keeps the unlock.
TEST_P(BrokenRoad, TheArrowTappedWhileItSlidesInStillOpensTheNextLevel) {
  const Road& road = GetParam();
  enter(road.device);
  fitScreen(road.fit);
  takeGlue();
  for (int n = 1; n <= 4; ++n) glue(n);
  if (road.device == kLaptop) {
    game.wait(kToBottom);
    for (int n = 1; n <= 4; ++n) {
      placeScrew(n);
      driveScrew(n);
      game.wait(kScrewDriven);
    }
  }
  // Steps frame by frame to catch the arrow as it comes in from the right. The 600-frame cap ends
  // the loop if it never comes, and the ASSERT after it then reports that.
  for (int frame = 0; frame < 600 && at("next").x > 4.4f; ++frame) game.frames(1);
  ASSERT_LE(at("next").x, 4.4f) << "the arrow slides into view";
  ASSERT_FALSE(obj("next").getComponent<kit::PingPongEffect>()->enabled()) << "still on its way";

  ASSERT_TRUE(game.tap("next"));
  ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kSelection);
  EXPECT_EQ(game->prefs().getInt(road.key), 1);
  EXPECT_FALSE(game->prefs().hasKey(road.otherKey));
}

// ---- Only the tool that is due -----------------------------------------------------------------------

TEST_F(Broken, TheGlueToolArmsOnlyThePointDueAndAReleaseDisarmsIt) {
  enter(kLaptop);
  fitScreen({1.3f, -2.0f});
  takeGlue();

  ASSERT_TRUE(game.press("item2"));
  // Pressing the tool turns the due point's collider into a trigger, and the release turns it
  // back. The tool can therefore rest on "col2" for three frames without being taken.
  EXPECT_TRUE(obj("col1").getComponent<eng::BoxCollider>()->isTrigger);
  EXPECT_FALSE(obj("col2").getComponent<eng::BoxCollider>()->isTrigger);
  EXPECT_FLOAT_EQ(alpha("arrw_1"), 1.f);
  ASSERT_TRUE(game.move("col2", 0.5));
  game.frames(3);
  EXPECT_NE(obj("item2").getComponent<s5_drag>(), nullptr) << "the second point waits for its turn";
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("item2"), s5_Broken::kGlueToolWait);
  EXPECT_FALSE(obj("col1").getComponent<eng::BoxCollider>()->isTrigger);
  EXPECT_FLOAT_EQ(alpha("arrw_1"), 0.f);
  EXPECT_EQ(toolCount(), 1);

  glue(1);
  EXPECT_EQ(toolCount(), 2);
}

TEST_F(Broken, TheScrewdriverDrivesOnlyTheScrewDueAndTheTabletHasNoScrews) {
  enter(kLaptop);
  fitScreen({1.3f, -2.0f});
  takeGlue();
  for (int n = 1; n <= 4; ++n) glue(n);
  game.wait(kToBottom);

  // A loose screw let go beside its hole comes back.
  ASSERT_TRUE(game.press("screw1"));
  // The hole shows at half strength while its screw is carried, fully once the screw sits in it,
  // and not at all after a miss.
  EXPECT_FLOAT_EQ(alpha("screw1a"), 0.5f);
  EXPECT_FLOAT_EQ(alpha("pointer_1"), 1.f);
  ASSERT_TRUE(game.move("screw2a", 0.5));
  ASSERT_TRUE(game.release());
  EXPECT_NE(obj("screw1").getComponent<s5_drag>(), nullptr);
  EXPECT_FLOAT_EQ(alpha("screw1a"), 0.f);

  placeScrew(1);
  ASSERT_TRUE(game.press("item3"));
  ASSERT_TRUE(game.move("screw2a", 0.5));
  game.frames(3);
  EXPECT_NE(obj("item3").getComponent<s5_drag>(), nullptr) << "the second hole has no screw yet";
  EXPECT_FALSE(loopPlaying());
  // The same press goes on: with the finger still down, the tool is carried from the empty hole to
  // the filled one and taken there.
  ASSERT_TRUE(game.move("screw1a", 0.4));
  EXPECT_EQ(obj("item3").getComponent<s5_drag>(), nullptr) << "taken out of the hand onto the screw";
  EXPECT_EQ(Vec2(at("item3")), Vec2(2.95f, -1.47f));
  ASSERT_TRUE(game.release());
  game.wait(kScrewDriven);
  EXPECT_EQ(s5_Broken::screwCount, 2);
  EXPECT_NE(obj("screw2").getComponent<s5_drag>(), nullptr) << "the next screw is offered";
}

TEST_F(Broken, AnOpenLevelKeyStaysOpenAndTheOtherKeysAreLeftAlone) {
  enter(kTablet);
  game->prefs().setInt(AppConstants::CHECK_LEVEL_3_LOCKED, 1);
  game->prefs().setInt(AppConstants::CHECK_LEVEL_2_LOCKED, 1);
  auto* broken = obj("s5_Broken").getComponent<s5_Broken>();
  // Called directly and twice, so both calls find the key already at 1. It must stay 1, not be
  // toggled or cleared, and the keys of the other levels must not change.
  broken->nextBtn();
  broken->nextBtn();
  EXPECT_EQ(game->prefs().getInt(AppConstants::CHECK_LEVEL_3_LOCKED), 1);
  EXPECT_EQ(game->prefs().getInt(AppConstants::CHECK_LEVEL_2_LOCKED), 1);
  EXPECT_FALSE(game->prefs().hasKey(AppConstants::CHECK_LEVEL_4_LOCKED)) << "the TV opens only after the TV level";
  EXPECT_STREQ(s5_Broken::unlockKey(1), "LEVEL_2_LOCKED");
  EXPECT_STREQ(s5_Broken::unlockKey(0), "LEVEL_3_LOCKED") << "anything but the laptop counts as the tablet";
}

TEST_F(Broken, TheOverlayEndsAfterItsBarFills) {
  enter(kLaptop);
  EXPECT_TRUE(obj("LoadingScene").activeSelf());
  // The bar takes 3.0 s to fill, so 3.1 is just past its end.
  game.wait(3.1);
  EXPECT_FALSE(obj("LoadingScene").activeSelf());
  EXPECT_TRUE(game->log().contains("scene loaded"));
}

// ---- The executable ----------------------------------------------------------------------------------

TEST(BrokenBinary, TheTabletScriptGluesTheScreenUnlocksLevelThreeAndReturnsToTheSelection) {
  test::TempDir dir;
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "6", "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/broken_tablet.jsonl",
                                   "--report", report.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  // Scenes in the order visited: broken screen (6), loading (11), selection (1). The unlock is
  // then read from the report, since the scene ran in another process.
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{6, 11, 1}));
  EXPECT_EQ(j["prefs"].value("LEVEL_3_LOCKED", 0), 1);
  EXPECT_FALSE(j["prefs"].contains("LEVEL_2_LOCKED"));
  for (const auto& line : j["log"]) EXPECT_EQ(line.get<std::string>().find("missing in the scene"), std::string::npos) << line;
}

}  // namespace
