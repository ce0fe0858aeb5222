// The fridge level played as a player would, on the real scene file, and the edge cases of its per-frame
// checks, its meter, its buttons and its sockets. The whole road from the selection screen back to it
// is played by the game executable from an input script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/SceneEnd.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "kit/PingPongEffect.h"
#include "kit/ToolButton.h"
#include "levels/fridge/Fridge.h"
#include "levels/fridge/fridge_drag.h"
#include "levels/fridge/fridgewire_col.h"
#include "levels/fridge/fridgewire_drag.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "support/FrameRates.h"
#include "support/LevelScene.h"
#include "support/Player.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Time for the steps that only animate, with a few frames to spare.
constexpr double kPanelIn = 1.1;       // 0.3 s delay + 0.7 s drop
constexpr double kTapesIn = 1.9;       // the last tape: 1.1 s delay + 0.7 s growth
constexpr double kPanelOut = 1.0;      // 0.2 s + 0.7 s
constexpr double kWarmReading = 9.0;   // meter in, the climb to 2.55 at 0.05 per 0.1 s, meter out
constexpr double kCheckerIn = 1.0;
constexpr double kGasReading = 4.0;    // needle 0.2 + 1.5 s, pump 2 s
constexpr double kGasIn = 4.7;         // needle back 1.7 s, pump out 2 s, checker out 0.7 s
constexpr double kMeterIn = 1.0;
constexpr double kColdReading = 4.5;   // 0.5 s, the climb to 0.4, meter out 1.2 s, "next" in 1 s

struct Wire {
  const char* end;
  const char* socket;
};
constexpr Wire kWires[] = {{"col1", "socketBlue"}, {"col2", "socketRed"}, {"col3", "socketGreen"}};

class FridgeLevel : public test::LevelScene {
 protected:
  void SetUp() override { enter(scenes::kFridge, 4, 5); }

  Fridge& fridge() { return *obj("Fridge").getComponent<Fridge>(); }
  ToolButton& button(const std::string& name) { return *obj(name).getComponent<ToolButton>(); }
  bool sparking(const std::string& end) {
    return obj(end).transform.child(0)->gameObject().getComponent<eng::ParticleSystem>()->isEmitting();
  }
  void setWidth(float w) {
    auto& bar = sprite("indicator");
    bar.size = {w, Fridge::kBarHeight};
  }

  // A tap, and the few frames the button's press pulse takes before it sends its message.
  bool tap(const std::string& name) {
    const bool done = game.tap(name);
    game.wait(0.2);
    return done;
  }
  void drag(const std::string& what, const std::string& onto, double s = 0.4) {
    ASSERT_TRUE(game.press(what));
    ASSERT_TRUE(game.move(onto, s));
    ASSERT_TRUE(game.release());
  }
  // Stages of the road, each from where the previous one left off.
  void openPanel() {
    ASSERT_TRUE(tap("fridge"));
    ASSERT_TRUE(tap("bulb"));
    game.wait(kPanelIn);
  }
  void connectWires() {
    for (const Wire& w : kWires) drag(w.end, w.socket, 0.5);
    game.wait(kTapesIn);
  }
  void placeTapes() {
    for (int n = 1; n <= 6; ++n) drag("tape_" + std::to_string(n), "tape_" + std::to_string(n) + "a");
    game.wait(kPanelOut);
  }
  void warmReading() {
    ASSERT_TRUE(tap("fridge"));
    ASSERT_TRUE(tap("plug"));
    game.wait(kWarmReading);
  }
  void toTheBack() {
    ASSERT_TRUE(tap("plug"));
    ASSERT_TRUE(tap("fridge"));
    game.frames(2);
  }
  void refillGas() {
    drag("compressor", "pointer3", 0.5);
    game.wait(kCheckerIn);
    drag("gaschecker", "pointer3", 0.6);
    game.wait(kGasReading);
    ASSERT_TRUE(tap("handle"));
    game.wait(kGasIn);
  }
  void untilThePlugIsDue() {
    openPanel();
    connectWires();
    placeTapes();
    ASSERT_TRUE(tap("fridge"));
  }
};

// ---- The road ----------------------------------------------------------------------------------------

TEST_F(FridgeLevel, RepairsTheFridgeFromTheBulbToTheColdReadingAndOpensTheCamera) {
  EXPECT_TRUE(GameManager::Instance().compressorCheck);
  EXPECT_FALSE(obj("bulb").activeSelf());
  EXPECT_FALSE(button("plug").enabled()) << "the plug waits for its step";

  ASSERT_TRUE(tap("fridge"));
  EXPECT_TRUE(obj("bulb").activeSelf());
  EXPECT_TRUE(obj("holder").activeSelf());
  EXPECT_EQ(sprite("fridge").sprite, "Fridge/1broken_door/Fridge reparing/freezer");
  EXPECT_FALSE(button("fridge").enabled());
  EXPECT_FLOAT_EQ(alpha("pointer1"), 1.f);
  ASSERT_TRUE(tap("bulb"));
  game.wait(kPanelIn);
  EXPECT_EQ(at("popup"), Vec3(0.f, 0.f, 1.f));
  EXPECT_FLOAT_EQ(alpha("arrw1"), 1.f);

  connectWires();
  EXPECT_EQ(obj("fixedWires").transform.childCount(), 3);
  EXPECT_TRUE(fridge().wiresCheck);
  EXPECT_FLOAT_EQ(alpha("arrw1"), 0.f);
  for (const char* w : {"wireRed", "wireGreen", "wireBlue"}) EXPECT_FLOAT_EQ(alpha(w), 1.f) << w;
  EXPECT_NEAR(obj("tape_6").transform.localScale.x, 0.95f, 0.06f) << "grown in, now pulsing";
  EXPECT_NE(obj("tape_1").getComponent<fridge_drag>(), nullptr);

  placeTapes();
  EXPECT_EQ(obj("tapes").transform.childCount(), 6);
  EXPECT_FLOAT_EQ(alpha("tape_3a"), 1.f);
  EXPECT_FLOAT_EQ(alpha("tape_3"), 0.f);
  EXPECT_EQ(at("popup"), Vec3(-12.5f, 0.f, 1.f));
  EXPECT_EQ(button("fridge").TouchUp, "tapFridgeAgain");

  ASSERT_TRUE(tap("fridge"));
  EXPECT_FALSE(obj("bulb").activeSelf());
  EXPECT_FLOAT_EQ(alpha("door"), 0.f);
  EXPECT_EQ(sprite("fridge").sprite, "Fridge/1broken_door/fridge");
  ASSERT_TRUE(tap("plug"));
  EXPECT_EQ(sprite("plugin").sprite, "Fridge/1broken_door/board-plug");
  EXPECT_EQ(sprite("light").sprite, "Fridge/1broken_door/on-button");
  game.wait(kWarmReading);
  EXPECT_GT(fridge().indicatorWidth(), Fridge::kWarmWidth);
  EXPECT_LT(fridge().indicatorWidth(), Fridge::kWarmWidth + 0.06f) << "stops on the first step past the reading";
  EXPECT_FLOAT_EQ(alpha("25f"), 1.f);
  EXPECT_FLOAT_EQ(at("meter").x, -10.5f);
  EXPECT_EQ(button("plug").TouchUp, "tapSocketBtn");

  ASSERT_TRUE(tap("plug"));
  EXPECT_EQ(sprite("plugin").sprite, "Fridge/1broken_door/unplug_2");
  EXPECT_EQ(sprite("light").sprite, "Fridge/1broken_door/off-button");
  EXPECT_EQ(button("fridge").TouchUp, "fridgeClick");
  ASSERT_TRUE(tap("fridge"));
  game.frames(2);
  EXPECT_FALSE(obj("fridgeFront").activeSelf());
  EXPECT_TRUE(obj("fridgeBack").activeSelf());

  drag("compressor", "pointer3", 0.5);
  EXPECT_FALSE(GameManager::Instance().compressorCheck);
  EXPECT_EQ(obj("compressor").transform.localPosition, Vec3(3.67f, -2.2f, 0.f));
  EXPECT_EQ(sprite("compressor").sortingOrder, 20);
  game.wait(kCheckerIn);
  drag("gaschecker", "pointer3", 0.6);
  EXPECT_EQ(obj("gaschecker").transform.localPosition, Vec3(1.9f, -1.96f, 0.f));
  EXPECT_EQ(sprite("needle").sortingOrder, 19);
  game.wait(kGasReading);
  EXPECT_NEAR(obj("needle").transform.eulerAngles().z, 160.f, 0.1f);
  EXPECT_NEAR(at("pump").x, -0.13f, 1e-4f);
  EXPECT_TRUE(button("handle").enabled());
  ASSERT_TRUE(tap("handle"));
  EXPECT_TRUE(sprite("handle").flipX);
  game.wait(kGasIn);
  EXPECT_NEAR(at("pump").x, -9.f, 1e-4f);
  EXPECT_GT(at("gaschecker").x, 7.7f + 1.1f) << "the checker has gone past the right edge";
  EXPECT_FLOAT_EQ(fridge().indicatorWidth(), 0.f);

  drag("compressor", "pointer5", 0.5);
  EXPECT_EQ(obj("compressor").transform.localPosition, Vec3(0.41f, -2.2f, 0.f));
  EXPECT_EQ(sprite("compressor").sortingOrder, 12);
  game.wait(kMeterIn);
  EXPECT_TRUE(obj("fridgeFront").activeSelf());
  EXPECT_FLOAT_EQ(alpha("25f"), 0.f) << "the warm reading is gone";
  EXPECT_EQ(button("plug").TouchUp, "fridgeBtn");

  ASSERT_TRUE(tap("plug"));
  game.wait(kColdReading);
  EXPECT_GT(fridge().indicatorWidth(), Fridge::kColdWidth);
  EXPECT_FLOAT_EQ(alpha("5f"), 1.f);
  EXPECT_FLOAT_EQ(at("next").y, kit::kNextRest.y);
  EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());

  // "next" may be tapped again while the loading screen is asked for; each tap stores the key.
  ASSERT_TRUE(tap("next"));
  EXPECT_EQ(game->prefs().getInt("LEVEL_5_LOCKED"), 1);
  ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kSelection);
}

// ---- The per-frame checks ----------------------------------------------------------------------------

// Children put under the containers directly, as the sockets and tapes would.
void adopt(eng::Engine& e, const char* container, int n) {
  eng::GameObject* parent = e.findIncludingInactive(container);
  for (int i = 0; i < n; ++i) e.createObject(std::string(container) + "_extra" + std::to_string(i), &parent->transform);
}

TEST_F(FridgeLevel, TheTapesComeInOnceAtExactlyThreeWiresAndThePanelLeavesOnceAtExactlySixTapes) {
  openPanel();
  adopt(game.engine(), "fixedWires", 2);
  game.wait(0.5);
  EXPECT_FALSE(fridge().wiresCheck);
  EXPECT_FLOAT_EQ(obj("tape_1").transform.localScale.x, 0.f);

  adopt(game.engine(), "fixedWires", 1);
  game.frames(1);
  EXPECT_TRUE(fridge().wiresCheck);
  game.wait(kTapesIn);
  EXPECT_NE(obj("tape_6").getComponent<fridge_drag>(), nullptr) << "the last tape's growth hands out the drags";

  // A fourth wire later brings nothing in again: the drags stay the ones handed out.
  fridge_drag* first = obj("tape_1").getComponent<fridge_drag>();
  adopt(game.engine(), "fixedWires", 1);
  game.wait(kTapesIn);
  EXPECT_EQ(obj("tape_1").getComponent<fridge_drag>(), first);
  EXPECT_EQ(obj("tape_1").getComponents<fridge_drag>().size(), 1u);

  adopt(game.engine(), "tapes", 5);
  game.wait(0.5);
  EXPECT_EQ(at("popup"), Vec3(0.f, 0.f, 1.f)) << "five tapes keep the panel in";
  adopt(game.engine(), "tapes", 1);
  game.wait(kPanelOut);
  EXPECT_EQ(at("popup"), Vec3(-12.5f, 0.f, 1.f));
  EXPECT_TRUE(fridge().tapesCheck);
  EXPECT_TRUE(button("fridge").enabled());
  EXPECT_FLOAT_EQ(alpha("pointer"), 1.f);
}

// ---- The meter ---------------------------------------------------------------------------------------

struct Reading {
  const char* name;
  float startWidth;
  bool second;    // recheckTemp after dragCompressorAgain, else temp
  bool grows;     // the bar takes at least one more step
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class MeterReading : public FridgeLevel, public ::testing::WithParamInterface<Reading> {};

// Each climb stops only once the bar is strictly wider than its reading; a bar already past it ends
// the climb after the first wait, leaving the width as it was.
TEST_P(MeterReading, StopsOnlyWhenTheBarIsStrictlyPastTheReading) {
  const Reading& r = GetParam();
  setWidth(r.startWidth);
  const std::string label = r.second ? "5f" : "25f";
  if (r.second) fridge().startSequence(fridge().recheckTemp());
  else fridge().startSequence(fridge().temp());
  const double firstWait = r.second ? 0.5 : 0.1;
  game.wait(firstWait + 0.05);
  if (r.grows) {
    EXPECT_GT(fridge().indicatorWidth(), r.startWidth);
    EXPECT_FLOAT_EQ(alpha(label), 0.f);
    game.wait(0.2);
  } else {
    EXPECT_FLOAT_EQ(fridge().indicatorWidth(), r.startWidth);
  }
  EXPECT_FLOAT_EQ(alpha(label), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, MeterReading,
    ::testing::Values(Reading{"WarmAtExactlyTheReading", 2.55f, false, true},
                      Reading{"WarmAlreadyPast", 2.6f, false, false},
                      Reading{"ColdAtExactlyTheReading", 0.4f, true, true},
                      Reading{"ColdAlreadyPast", 0.45f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class MeterClimbRate : public FridgeLevel, public ::testing::WithParamInterface<test::FrameRate> {
 protected:
  // Game seconds from the start of a climb from an empty bar to its reading showing, at `fps`.
  double climb(bool cold, int fps) {
    enter(scenes::kFridge, 4, 5);
    game.setFps(fps);
    setWidth(0.f);
    const std::string label = cold ? "5f" : "25f";
    const double start = game->time().time;
    fridge().startSequence(cold ? fridge().recheckTemp() : fridge().temp());
    while (alpha(label) < 1.f && game->time().time - start < 20) game.frames(1);
    return game->time().time - start;
  }
};

// The climbs went by frame time and by frames: at 144 frames a second they took longer, at 30 half as
// long. They take the seconds they take at 60, to the frame.
TEST_P(MeterClimbRate, TakesTheSecondsItTakesAtSixty) {
  const int fps = GetParam().fps;
  for (const bool cold : {false, true}) {
    const double sixty = climb(cold, 60);
    EXPECT_NEAR(climb(cold, fps), sixty, 1.0 / fps + 1e-6) << (cold ? "cold" : "warm");
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, MeterClimbRate, ::testing::ValuesIn(test::kFrameRates), test::rateName);

TEST_F(FridgeLevel, TheBarGrowsToTheRightFromWhereTheSceneStartsIt) {
  const float left = at("indicator").x;  // a bar of width 0 sits at its left end
  setWidth(0.f);
  fridge().startSequence(fridge().temp());
  game.wait(1.0);
  const float w = fridge().indicatorWidth();
  ASSERT_GT(w, 0.3f);
  EXPECT_NEAR(at("indicator").x, left + w / 2, 1e-4f);
}

// ---- The buttons -------------------------------------------------------------------------------------

TEST_F(FridgeLevel, ThePlugDoesNothingBeforeItsStepNorWhileTheMeterClimbs) {
  ASSERT_TRUE(tap("plug"));
  EXPECT_EQ(sprite("plugin").sprite, "Fridge/1broken_door/unplug_2") << "not yet: the wiring comes first";

  untilThePlugIsDue();
  ASSERT_TRUE(tap("plug"));
  game.wait(2.0);  // the meter is in and climbing
  ASSERT_TRUE(tap("plug"));
  EXPECT_EQ(sprite("plugin").sprite, "Fridge/1broken_door/board-plug") << "a second tap does not unplug";
  EXPECT_EQ(button("plug").TouchUp, "tapPlug");
  EXPECT_FALSE(obj("plug").getComponent<eng::BoxCollider>()->enabled());
  game.wait(kWarmReading - 2.0);
  EXPECT_TRUE(button("plug").enabled());
  EXPECT_EQ(button("plug").TouchUp, "tapSocketBtn");
}

// ---- The wires ---------------------------------------------------------------------------------------

TEST_F(FridgeLevel, AWireEndOnASocketOfAnotherColourOnlyLogsTheContactAndGoesBack) {
  openPanel();
  const Vec3 start = obj("col1").transform.localPosition;
  ASSERT_TRUE(game.press("col1"));
  EXPECT_TRUE(sparking("col1"));
  EXPECT_TRUE(loopPlaying());
  ASSERT_TRUE(game.move("socketRed", 0.5));
  EXPECT_TRUE(game->log().contains("Trigger socketRed"));
  EXPECT_FALSE(game->log().contains("matched"));
  EXPECT_NE(obj("socketRed").getComponent<fridgewire_col>(), nullptr);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(obj("col1").transform.localPosition, start);
  EXPECT_FALSE(sparking("col1"));
  EXPECT_FALSE(loopPlaying());
  EXPECT_EQ(obj("fixedWires").transform.childCount(), 0);
}

TEST_F(FridgeLevel, AConnectedWireStopsSparkingAndStaysWhereItTouchedWhileTheFingerIsDown) {
  openPanel();
  ASSERT_TRUE(game.press("col1"));
  ASSERT_TRUE(game.move("socketBlue", 0.5));
  EXPECT_TRUE(game->log().contains("matched"));
  EXPECT_FALSE(sparking("col1"));
  EXPECT_FALSE(loopPlaying());
  EXPECT_EQ(obj("col1").getComponent<fridgewire_drag>(), nullptr);
  EXPECT_EQ(obj("socketBlue").getComponent<eng::RigidBody>(), nullptr) << "a socket takes one wire";
  const Vec3 touched = at("col1");
  ASSERT_TRUE(game.move(Vec2(-3.f, 2.f), 0.3));
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("col1"), touched);
  EXPECT_EQ(obj("wireBlue").transform.parent(), &obj("fixedWires").transform);
}

// ---- The drops ---------------------------------------------------------------------------------------

TEST_F(FridgeLevel, ATapeJustOutsideItsSlotIsNotPlacedAndGoesBack) {
  openPanel();
  connectWires();
  const Vec3 start = at("tape_2");
  const Vec3 slot = at("tape_2a");
  ASSERT_TRUE(game.press("tape_2"));
  EXPECT_FLOAT_EQ(alpha("tape_2a"), 0.5f);
  // Half a unit is the edge (strict); just past it the tape stays in the hand.
  ASSERT_TRUE(game.move(Vec2(slot.x + 0.52f, slot.y), test::Player::kFrame));
  game.frames(2);
  EXPECT_NE(obj("tape_2").getComponent<fridge_drag>(), nullptr);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("tape_2"), start);
  EXPECT_FLOAT_EQ(alpha("tape_2a"), 0.f);
}

TEST_F(FridgeLevel, TheCompressorGoesOutOnlyBesideTheFridgeAndBackOnlyIntoItsBay) {
  untilThePlugIsDue();
  warmReading();
  toTheBack();
  const Vec3 home = at("compressor");
  drag("compressor", "pointer5", 0.5);
  EXPECT_EQ(at("compressor"), home) << "the bay does not count for taking it out";
  EXPECT_TRUE(GameManager::Instance().compressorCheck);
  refillGas();
  const Vec3 out = at("compressor");
  drag("compressor", "pointer3", 0.5);
  EXPECT_EQ(at("compressor"), out) << "beside the fridge does not count for putting it back";
  EXPECT_NE(obj("compressor").getComponent<fridge_drag>(), nullptr);
}

// ---- The scene file ----------------------------------------------------------------------------------


// The drop rectangles and slots against what the player sees there.
TEST_F(FridgeLevel, TheDropZonesCoverTheirRectanglesOnScreen) {
  struct Zone {
    const char* hint;
    float xmin, xmax, ymin, ymax;
  };
  const Zone zones[] = {
      {"pointer3", fridge_drag::kOuterXMin, fridge_drag::kOuterXMax, fridge_drag::kOuterYMin, fridge_drag::kOuterYMax},
      {"pointer5", fridge_drag::kInnerXMin, fridge_drag::kInnerXMax, fridge_drag::kInnerYMin, fridge_drag::kInnerYMax},
  };
  constexpr float kScreenBottom = -3.2f;
  for (const Zone& z : zones) {
    SCOPED_TRACE(z.hint);
    const Vec3 c = at(z.hint);
    const Vec2 half = sprite(z.hint).nativeSize() * 0.5f;
    EXPECT_NEAR(c.x - half.x, z.xmin, 0.1f);
    EXPECT_NEAR(c.x + half.x, z.xmax, 0.1f);
    EXPECT_NEAR(c.y + half.y, z.ymax, 0.1f);
    EXPECT_NEAR(c.y - half.y, std::max(z.ymin, kScreenBottom), 0.15f);
  }
}

// ---- The executable ----------------------------------------------------------------------------------

// From the selection screen with the fridge open, the game executable plays the whole level and comes
// back to the selection screen with the camera card open.
TEST(FridgeBinary, AnInputScriptRepairsTheFridgeAndTheSelectionOpensTheCamera) {
  test::TempDir dir;
  const auto data = dir / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "prefs.json") << R"({"Privacy": 2, "ConsentSet": 1, "LEVEL_4_LOCKED": 1})";
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/fridge_road.jsonl", "--report",
                                   report.string(), "--data-dir", data.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{1, 11, 8, 11, 1}));
  EXPECT_EQ(j["prefs"]["LEVEL_5_LOCKED"], 1);
  bool cameraOpen = false;
  for (const auto& line : j["log"]) {
    const std::string text = line.get<std::string>();
    EXPECT_EQ(text.find("missing in the scene"), std::string::npos) << text;
    cameraOpen |= text == "selection5 unlocked";
  }
  EXPECT_TRUE(cameraOpen) << j["log"];
  for (const auto& o : j["objects"]) {
    if (o["name"] == "lock5") {
      EXPECT_EQ(o["alpha"], 0) << "the camera card's padlock is gone";
    }
  }
}

}  // namespace
