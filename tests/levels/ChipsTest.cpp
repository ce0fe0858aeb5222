// The chip scene (scene 4) played on its real scene file, for both devices: four chips onto their
// sockets, the iron held on each in the hinted order, the voltmeter check, "next" towards the broken
// screen. Plus the edge cases of the soldering: the order, leaving a spot, a chip let go elsewhere.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "kit/SceneEnd.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "kit/PingPongEffect.h"
#include "levels/laptop/s4_Chips.h"
#include "levels/laptop/s4_drag.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"
#include "support/Player.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Plays the soldering scene in the engine and checks fades, positions, sounds, particles and the
// shared tool count after each stage. The fixture turns the stages into short calls: placeAll()
// drags the chips home and waits for the iron, pressGun() takes the iron and measures its tip, and
// tipOn() brings that tip to a socket, so they have to be called in this order. The waiting times
// below tie the tests to the length of the scene's animations. One full walkthrough runs per
// device, followed by the edge cases and a run of the built executable.
constexpr int kLaptop = 1;
constexpr int kTablet = 2;

// The last chip is in after 1.4 s, which leaves 0.1 s to spare.
constexpr double kChipsIn = 1.5;    // the last chip pops in after 0.7 s delay + 0.7 s
constexpr double kGunIn = 1.1;      // 0.3 s delay + 0.7 s slide
// 2.4 s is 120 steps and a bare spot needs 113, or 2.26 s, so a few steps may be lost to late
// contact. A slower fill in the scene needs a longer time here.
constexpr double kSolder = 2.4;     // 112 physics steps of 0.02 s fill a spot, the next one finishes it
constexpr double kMeterOpen = 3.6;  // iron out (1 s), popup (0.7 s), text (0.7 s), probes in
constexpr double kReading = 5.6;    // needle, 2 s of reading, meter closes, text out, "next" in

class Chips : public test::LevelScene {
 protected:
  void enter(int device) { LevelScene::enter(scenes::kChips, device, 4); }

  // The solder sprite's alpha doubles as the fill level: 0 is bare and 1 is full.
  float solder(int n) { return alpha("solder" + std::to_string(n)); }
  bool sparking() { return obj("flare").getComponent<eng::ParticleSystem>()->isEmitting(); }
  // The hint objects have a different name on each device, so a test must pass the device it
  // entered with.
  std::string hint(int device, int n) { return (device == kLaptop ? "arrw" : "pointer") + std::to_string(n); }

  // Chip n belongs on the socket called "part<n>a". A failed ASSERT returns from this helper only,
  // and the test goes on.
  void place(int n) {
    const std::string chip = "part" + std::to_string(n);
    ASSERT_TRUE(game.press(chip));
    ASSERT_TRUE(game.move(chip + "a", 0.4));
    ASSERT_TRUE(game.release());
  }
  void placeAll() {
    game.wait(kChipsIn);
    // Deliberately not the order 1 to 4: placing is free, whereas soldering is not.
    for (int n : {2, 4, 1, 3}) place(n);
    game.wait(kGunIn);
  }
  // Presses the iron and returns where the finger must go for its tip to rest on socket n.
  Vec2 pressGun() {
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(game.press("gun"));
    // The result is the tip's offset from the iron, taken once the iron is held. tipOn() subtracts
    // it: with an offset of (-0.5, -1) and a socket at (2, 1), the finger goes to (2.5, 2).
    const Vec3 tip = at("col") - at("gun");
    tipOffset_ = Vec2(tip.x, tip.y);
    return tipOffset_;
  }
  // Needs pressGun() first. Until then the offset is zero and the finger itself would go to the
  // socket, not the tip.
  bool tipOn(int n, double seconds = 0.3) {
    const Vec3 p = at("part" + std::to_string(n) + "a");
    return game.move(Vec2(p.x, p.y) - tipOffset_, seconds);
  }

 private:
  Vec2 tipOffset_{0.f};
};

// ---- Walkthroughs ------------------------------------------------------------------------------------

struct Road {
  const char* name;
  int device;
  const char* bg;
  // Sprite expected on the object named "15", whichever device is played; the name is not the
  // value shown.
  const char* reading;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class ChipsRoad : public Chips, public ::testing::WithParamInterface<Road> {};

TEST_P(ChipsRoad, PlacesSoldersTestsTheBoardAndLeadsToTheBrokenScreen) {
  const Road& road = GetParam();
  enter(road.device);
  EXPECT_EQ(obj("laptopGroup").activeSelf(), road.device == kLaptop);
  EXPECT_EQ(obj("tabletGroup").activeSelf(), road.device != kLaptop);
  EXPECT_EQ(obj("bg").getComponent<eng::SpriteRenderer>()->sprite, road.bg);
  EXPECT_EQ(obj("15").getComponent<eng::SpriteRenderer>()->sprite, road.reading);
  EXPECT_FALSE(buttonEnabled("needle"));
  EXPECT_EQ(toolCount(), 1);

  game.wait(kChipsIn);
  for (int n = 1; n <= 4; ++n) EXPECT_NE(obj("part" + std::to_string(n)).getComponent<s4_drag>(), nullptr) << n;
  // Any order; the iron waits for the fourth.
  const Vec3 gunAway = at("gun");
  for (int n : {3, 1, 4}) place(n);
  game.wait(kGunIn);
  EXPECT_EQ(at("gun"), gunAway) << "three chips placed";
  place(2);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("chip " + std::to_string(n));
    EXPECT_EQ(obj("part" + std::to_string(n)).transform.parent(), &obj("chips").transform);
    EXPECT_FLOAT_EQ(alpha("part" + std::to_string(n) + "a"), 1.f) << "the socket shows the chip in place";
    EXPECT_FLOAT_EQ(alpha("part" + std::to_string(n)), 0.f);
  }
  game.frames(1);
  EXPECT_TRUE(obj("task").getComponent<eng::AudioSource>()->isPlaying()) << "the iron's arrival is cheered";
  game.wait(kGunIn);
  EXPECT_EQ(at("gun"), s4_Chips::kGunIn);
  EXPECT_EQ(at("tray"), Vec3(3.9f, 0.45f, 0.f)) << "the iron rests on the emptied tray";

  pressGun();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("spot " + std::to_string(n));
    EXPECT_FLOAT_EQ(alpha(hint(road.device, n)), 1.f) << "the hint shows the spot due";
    ASSERT_TRUE(tipOn(n));
    ASSERT_TRUE(game.hold(kSolder));
    EXPECT_EQ(toolCount(), n + 1);
    EXPECT_GE(solder(n), 1.f);
    EXPECT_EQ(obj("part" + std::to_string(n) + "a").getComponent<eng::BoxCollider>(), nullptr) << "a finished spot is done";
    EXPECT_FLOAT_EQ(alpha(hint(road.device, n)), 0.f);
  }
  EXPECT_TRUE(game->log().contains("end"));
  EXPECT_FLOAT_EQ(alpha("arrw5"), 0.f) << "no hint for a fifth spot (arrw5 is the needle's)";
  EXPECT_EQ(obj("gun").getComponent<s4_drag>(), nullptr) << "the iron leaves the finger that still holds it";
  EXPECT_FALSE(loopPlaying());
  ASSERT_TRUE(game.release());

  game.wait(kMeterOpen);
  EXPECT_FLOAT_EQ(at("gun").x, s4_Chips::kGunGone.x);
  EXPECT_EQ(obj("popup").transform.localScale, Vec3(s4_Chips::kMeter.openScale, s4_Chips::kMeter.openScale, 1.f));
  EXPECT_EQ(at("text"), s4_Chips::kMeter.textAt);
  for (const char* wire : {"wire1", "wire2"}) {
    ASSERT_TRUE(game.press(wire));
    ASSERT_TRUE(game.move(Vec2(-0.4f, -1.3f), 0.5));
    ASSERT_TRUE(game.release());
  }
  EXPECT_TRUE(buttonEnabled("needle"));
  ASSERT_TRUE(game.tap("needle"));
  game.wait(1.1);
  EXPECT_FLOAT_EQ(alpha("15"), 1.f) << "the reading lights up once the needle has turned";
  game.wait(kReading);
  EXPECT_FLOAT_EQ(at("next").y, kit::kNextRest.y);
  EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());

  ASSERT_TRUE(game.tap("next"));
  ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kBrokenScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ChipsRoad,
    ::testing::Values(Road{"Laptop", kLaptop, "s1_Laptop/bg1", "s1_Laptop/e/30"},
                      Road{"Tablet", kTablet, "s1_Laptop/bg2", "s2_Tablet/d/20"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Soldering ---------------------------------------------------------------------------------------

TEST_F(Chips, OnlyTheSpotDueSoldersAndLeavingItStopsTheFlareButKeepsTheSolder) {
  enter(kLaptop);
  placeAll();

  // The third chip's spot while the first is due: a contact, nothing else.
  pressGun();
  // The tip rests on a real socket whose turn has not come, so the contact is logged while the
  // fill, the sparks and the count stay as they were.
  ASSERT_TRUE(tipOn(3));
  ASSERT_TRUE(game.hold(0.5));
  EXPECT_FLOAT_EQ(solder(3), 0.f);
  EXPECT_FALSE(sparking());
  EXPECT_FALSE(loopPlaying());
  EXPECT_TRUE(game->log().contains("Trigger col"));
  EXPECT_EQ(toolCount(), 1);

  // Part of the first spot, then off it: the flare and the spark loop stop, the solder stays.
  ASSERT_TRUE(tipOn(1));
  // One second is about 50 of the 112 filling steps, roughly 0.45. The bounds further down, above
  // 0.3 and below 1, leave room for the travel.
  ASSERT_TRUE(game.hold(1.0));
  EXPECT_TRUE(sparking());
  EXPECT_TRUE(loopPlaying());
  EXPECT_FALSE(GameManager::Instance().smokeCheck);
  ASSERT_TRUE(tipOn(2, 0.2));
  game.frames(2);
  const float part = solder(1);
  EXPECT_GT(part, 0.3f);
  EXPECT_LT(part, 1.f);
  EXPECT_FALSE(sparking());
  EXPECT_FALSE(loopPlaying());
  EXPECT_TRUE(GameManager::Instance().smokeCheck);

  // Lifting the iron keeps it too; back on the spot, both start again and the fill goes on.
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("gun"), s4_Chips::kGunIn);
  EXPECT_FLOAT_EQ(alpha("arrw1"), 0.f);
  EXPECT_FALSE(obj("col").getComponent<eng::BoxCollider>()->isTrigger);
  game.wait(1.0);
  // Compared with the value noted earlier: a second with the iron put down neither fills nor
  // drains the spot.
  EXPECT_FLOAT_EQ(solder(1), part);
  pressGun();
  ASSERT_TRUE(tipOn(1));
  ASSERT_TRUE(game.hold(0.2));
  EXPECT_TRUE(sparking());
  EXPECT_TRUE(loopPlaying());
  // Together the two holds last 1.6 s, or 80 steps. That covers the 60 or so steps still needed
  // but not the 113 of a spot begun anew, so finishing here proves that the earlier solder
  // counted.
  ASSERT_TRUE(game.hold(1.4));
  EXPECT_EQ(toolCount(), 2) << "the rest of the fill finished the spot";
  EXPECT_FLOAT_EQ(alpha("arrw2"), 1.f);
  EXPECT_FLOAT_EQ(solder(2), 0.f) << "passing over the second spot before its turn left it bare";
}

TEST_F(Chips, AChipLetGoAwayFromItsSocketGoesBackAndHidesTheSocket) {
  enter(kTablet);
  game.wait(kChipsIn);
  const Vec3 home = at("part1");
  ASSERT_TRUE(game.press("part1"));
  EXPECT_FLOAT_EQ(alpha("part1a"), 0.5f) << "the socket shows while its chip is held";
  EXPECT_TRUE(obj("col").getComponent<eng::BoxCollider>()->enabled());
  // Another chip's socket is chosen on purpose: being over some socket is not enough, it has to be
  // the chip's own.
  ASSERT_TRUE(game.move("part2a", 0.4));
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("part1"), home);
  EXPECT_FLOAT_EQ(alpha("part1a"), 0.f);
  EXPECT_FALSE(obj("col").getComponent<eng::BoxCollider>()->enabled());
  EXPECT_NE(obj("part1").getComponent<s4_drag>(), nullptr);
  EXPECT_EQ(obj("chips").transform.childCount(), 0u);
}

TEST_F(Chips, TheOverlayEndsAfterItsBarFills) {
  enter(kLaptop);
  EXPECT_TRUE(obj("LoadingScene").activeSelf());
  game.wait(3.1);
  EXPECT_FALSE(obj("LoadingScene").activeSelf());
}

// ---- The executable ----------------------------------------------------------------------------------

TEST(ChipsBinary, TheSceneOnItsOwnPlaysTheTabletAndLeadsToTheBrokenScreen) {
  // No device is named on the command line and no settings are written first, so the run depends
  // on what the scene falls back to when it is opened by itself.
  test::TempDir dir;
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "4", "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/chips_tablet.jsonl",
                                   "--report", report.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  // The whole route is compared: the chip scene 4, the loading screen 11, then the broken screen
  // 6. Here, unlike in the walkthrough, the next scene really is loaded.
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{4, 11, 6}));
  for (const auto& line : j["log"]) EXPECT_EQ(line.get<std::string>().find("missing in the scene"), std::string::npos) << line;
}

}  // namespace
