// The cleaning scene played as a player would, on the real scene file: tap a tool button, carry the
// tool, rub the dirt, tap "next". Plus the edge cases of rubbing and of the bottle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "kit/SceneEnd.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "kit/PingPongEffect.h"
#include "levels/laptop/s1_Laptop.h"
#include "levels/laptop/s1_drag.h"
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

constexpr int kLaptop = 1;
constexpr int kTablet = 2;

// Where a tool waits once its button was tapped.

// Time for the steps that only animate, with a few frames to spare.
constexpr double kButtonsIn = 1.3;    // last button: 0.5 s delay + 0.7 s slide
constexpr double kToolIn = 1.1;       // 0.3 s delay + 0.7 s slide
constexpr double kBothSprays = 3.6;   // trigger, splash, move, trigger, splash, bottle out
constexpr double kTowelBack = 0.8;    // the towel returns for the second splash
constexpr double kFinale = 2.5;       // tool out, buttons out, "next" in
// Rubbing fades 0.009 per moving frame, every second frame: 1 / 0.009 * 2 frames is about 3.7 s.
constexpr double kFullRub = 4.5;

class Cleaning : public test::LevelScene {
 protected:
  void enter(int device) { LevelScene::enter(scenes::kCleaning, device, 3); }

  bool scrubbing() { return obj("scrub").getComponent<eng::AudioSource>()->isPlaying(); }

  // Tap tool button n and wait until its tool is ready to be picked up.
  void takeTool(int n) {
    ASSERT_TRUE(game.tap("btn" + std::to_string(n)));
    game.wait(kToolIn);
  }
  void sprayBoth() {
    takeTool(1);
    ASSERT_TRUE(game.press("item1"));
    ASSERT_TRUE(game.move("splash1"));
    ASSERT_TRUE(game.release());
    game.wait(kBothSprays);
  }
  void rubAway(const std::string& tool, const std::string& spot) {
    ASSERT_TRUE(game.press(tool));
    ASSERT_TRUE(game.move(spot));
    ASSERT_TRUE(game.rub(spot, 0.25f, kFullRub));
    ASSERT_TRUE(game.release());
  }
  void wipeFirstSplash() {
    takeTool(2);
    rubAway("item2", "splash1");
    game.wait(kTowelBack);
  }
};

// ---- Walkthroughs ------------------------------------------------------------------------------------

struct Road {
  const char* name;
  int device;
  int nextScene;
  bool blower;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class CleaningRoad : public Cleaning, public ::testing::WithParamInterface<Road> {};

TEST_P(CleaningRoad, CleansTheDeviceAndHandsOffToItsSecondScene) {
  const Road& road = GetParam();
  enter(road.device);
  EXPECT_EQ(obj("laptop").activeSelf(), road.device == kLaptop);
  EXPECT_EQ(obj("tablet").activeSelf(), road.device != kLaptop);
  EXPECT_EQ(obj("bg").getComponent<eng::SpriteRenderer>()->sprite,
            road.device == kLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");

  game.wait(kButtonsIn);
  EXPECT_FLOAT_EQ(at("btn1").x, 3.88f);
  EXPECT_FLOAT_EQ(at("btn3").x, road.blower ? 3.88f : 9.f);
  EXPECT_TRUE(buttonEnabled("btn1"));
  EXPECT_FALSE(buttonEnabled("btn2")) << "one tool at a time";

  sprayBoth();
  EXPECT_FLOAT_EQ(obj("splash1").transform.localScale.x, 0.4f);
  EXPECT_FLOAT_EQ(obj("splash2").transform.localScale.x, 0.4f);
  EXPECT_LT(at("item1").x, -4.8f) << "the bottle left the screen";
  EXPECT_TRUE(buttonEnabled("btn2"));
  EXPECT_TRUE(GameManager::Instance().towel);

  wipeFirstSplash();
  EXPECT_LE(alpha("splash1"), 0.f);
  EXPECT_LE(alpha("dirt1"), 0.f);
  EXPECT_FLOAT_EQ(alpha("splash2"), 1.f) << "the towel works on one splash at a time";
  EXPECT_FALSE(GameManager::Instance().towel);
  EXPECT_FALSE(scrubbing());

  rubAway("item2", "splash2");
  EXPECT_LE(alpha("splash2"), 0.f);
  EXPECT_LE(alpha("dirt2"), 0.f);

  if (road.blower) {
    game.wait(1.0);
    EXPECT_TRUE(buttonEnabled("btn3"));
    takeTool(3);
    auto* air = obj("item3").transform.child(0)->gameObject().getComponent<eng::AudioSource>();
    ASSERT_NE(air, nullptr) << "the blower's own sound";
    ASSERT_TRUE(game.press("item3"));
    ASSERT_TRUE(game.move("drops"));
    EXPECT_TRUE(air->isPlaying()) << "the air sounds while it blows";
    ASSERT_TRUE(game.rub("drops", 0.25f, kFullRub));
    ASSERT_TRUE(game.release());
    EXPECT_FALSE(air->isPlaying()) << "and falls silent with it";
    EXPECT_LE(alpha("drops"), 0.f);
    EXPECT_FALSE(obj("item3").transform.child(0)->gameObject().getComponent<eng::ParticleSystem>()->isEmitting());
  } else {
    EXPECT_FLOAT_EQ(at("item3").x, -9.f) << "no blower on the laptop";
  }

  game.wait(kFinale);
  for (const char* b : {"btn1", "btn2", "btn3"}) EXPECT_FLOAT_EQ(at(b).x, 9.f) << b;
  EXPECT_FLOAT_EQ(at("next").y, kit::kNextRest.y);
  EXPECT_TRUE(obj("next").getComponent<kit::PingPongEffect>()->enabled());

  ASSERT_TRUE(game.tap("next"));
  ASSERT_TRUE(game.untilScene(scenes::kLoading, 1.0));
  EXPECT_EQ(LoadingScreen::loadlevelindex, road.nextScene);
}

INSTANTIATE_TEST_SUITE_P(Devices, CleaningRoad,
                         ::testing::Values(Road{"Laptop", kLaptop, 3, false}, Road{"Tablet", kTablet, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Rubbing -----------------------------------------------------------------------------------------

TEST_F(Cleaning, HoldingTheTowelStillWipesNothingAndRubbingWipesOnAlternateFrames) {
  enter(kLaptop);
  game.wait(kButtonsIn);
  sprayBoth();
  takeTool(2);

  // A one-frame jump counts as no motion (the moved flag starts with a record), so the towel lands
  // on the splash without wiping; holding it there wipes nothing either.
  ASSERT_TRUE(game.press("item2"));
  ASSERT_TRUE(game.move("splash1", test::Player::kFrame));
  ASSERT_TRUE(game.hold(1.0));
  EXPECT_FLOAT_EQ(alpha("splash1"), 1.f);
  EXPECT_FLOAT_EQ(alpha("dirt1"), 1.f);
  EXPECT_TRUE(obj("arrw1").getComponent<eng::SpriteRenderer>()->color.a == 1.f) << "the hint shows while carried";

  ASSERT_TRUE(game.rub("splash1", 0.25f, 1.0));  // 60 frames of motion
  EXPECT_NEAR(alpha("splash1"), 1.f - 30 * s1_drag::kWipeStep, s1_drag::kWipeStep);
  EXPECT_FLOAT_EQ(alpha("dirt1"), alpha("splash1"));
  EXPECT_TRUE(scrubbing());
}

// A second of rubbing wipes the same at every frame rate a phone or its browser may draw at, a slow
// browser's 20 included.
class CleaningRates : public Cleaning, public ::testing::WithParamInterface<int> {};

TEST_P(CleaningRates, ASecondOfRubbingWipesTheSameAtEveryRate) {
  enter(kLaptop);
  game.setFps(GetParam());
  game.wait(kButtonsIn);
  sprayBoth();
  takeTool(2);
  ASSERT_TRUE(game.press("item2"));
  ASSERT_TRUE(game.move("splash1"));
  ASSERT_TRUE(game.rub("splash1", 0.25f, 1.0));
  // Thirty steps a second of motion: the rub's second and the move's last part, over the splash.
  EXPECT_NEAR(alpha("splash1"), 1.f - 35 * s1_drag::kWipeStep, 2.5f * s1_drag::kWipeStep);
}

INSTANTIATE_TEST_SUITE_P(Rates, CleaningRates, ::testing::Values(20, 24, 30, 60, 144),
                         [](const auto& info) { return "Fps" + std::to_string(info.param); });

TEST_F(Cleaning, PartialWipingSurvivesAReleaseAndTheNextGrabContinues) {
  enter(kTablet);
  game.wait(kButtonsIn);
  sprayBoth();
  takeTool(2);

  ASSERT_TRUE(game.press("item2"));
  ASSERT_TRUE(game.move("splash1"));
  ASSERT_TRUE(game.rub("splash1", 0.25f, 2.0));
  ASSERT_TRUE(game.release());
  const float half = alpha("splash1");
  EXPECT_GT(half, 0.f);
  EXPECT_LT(half, 0.6f);
  EXPECT_FALSE(scrubbing());
  EXPECT_FLOAT_EQ(obj("arrw1").getComponent<eng::SpriteRenderer>()->color.a, 0.f);
  EXPECT_EQ(at("item2"), s1_Laptop::kTowelWait) << "let go short of done, the towel goes back";

  game.wait(1.0);
  EXPECT_FLOAT_EQ(alpha("splash1"), half) << "the splash keeps its progress while nobody rubs";
  EXPECT_TRUE(GameManager::Instance().towel);

  // The rest of the splash takes what the first grab left, not a full rub.
  ASSERT_TRUE(game.press("item2"));
  ASSERT_TRUE(game.move("splash1"));
  ASSERT_TRUE(game.rub("splash1", 0.25f, 1.9));
  EXPECT_LE(alpha("splash1"), 0.f);
  EXPECT_FALSE(GameManager::Instance().towel) << "the first splash is done";
}

TEST_F(Cleaning, ASplashAlreadyClearEndsItsStageOnTheFirstMovingFrame) {
  enter(kLaptop);
  game.wait(kButtonsIn);
  sprayBoth();
  takeTool(2);
  obj("splash1").getComponent<eng::SpriteRenderer>()->color.a = 0.f;

  ASSERT_TRUE(game.press("item2"));
  ASSERT_TRUE(game.move("splash1", 0.1));
  EXPECT_FALSE(GameManager::Instance().towel);
  EXPECT_EQ(obj("item2").getComponent<s1_drag>(), nullptr) << "the towel is out of the player's hand";
  EXPECT_FLOAT_EQ(alpha("dirt1"), 1.f) << "no wipe step on the frame that ends the stage";
}

TEST_F(Cleaning, TheTowelAimsAtTheSecondSplashOnceTheFirstIsClean) {
  enter(kLaptop);
  game.wait(kButtonsIn);
  sprayBoth();
  wipeFirstSplash();

  // Over the first splash again, it does nothing; the hint now points at the second.
  ASSERT_TRUE(game.press("item2"));
  EXPECT_FLOAT_EQ(obj("arrw2").getComponent<eng::SpriteRenderer>()->color.a, 1.f);
  EXPECT_FLOAT_EQ(obj("arrw1").getComponent<eng::SpriteRenderer>()->color.a, 0.f);
  ASSERT_TRUE(game.move("splash1"));
  ASSERT_TRUE(game.rub("splash1", 0.25f, 0.5));
  EXPECT_FALSE(scrubbing());
  EXPECT_FLOAT_EQ(alpha("splash2"), 1.f);
  ASSERT_TRUE(game.release());
}

// ---- The bottle --------------------------------------------------------------------------------------

TEST_F(Cleaning, TheBottleIsPlacedOnItsFirstFrameOverTheScreenWithoutMoving) {
  enter(kLaptop);
  game.wait(kButtonsIn);
  takeTool(1);

  ASSERT_TRUE(game.press("item1"));
  ASSERT_TRUE(game.move(Vec2(-1.4f, 0.6f), test::Player::kFrame));
  EXPECT_EQ(obj("item1").getComponent<s1_drag>(), nullptr);
  EXPECT_EQ(obj("item1").getComponent<eng::BoxCollider>(), nullptr) << "placed, it ignores touches";
  EXPECT_EQ(at("item1"), Vec3(-2.43f, -0.22f, 0.f));
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("item1"), Vec3(-2.43f, -0.22f, 0.f)) << "no release follows a placement";

  game.wait(0.25);
  EXPECT_NEAR(std::remainder(obj("handle").transform.eulerAngles().z, 360.f), -30.f, 0.01f) << "the trigger is squeezed";
  EXPECT_TRUE(obj("water").getComponent<eng::ParticleSystem>()->isPlaying());
}

TEST_F(Cleaning, TheBottleLetGoShortOfTheScreenReturnsAndHidesItsHint) {
  enter(kTablet);
  game.wait(kButtonsIn);
  takeTool(1);

  ASSERT_TRUE(game.press("item1"));
  EXPECT_FLOAT_EQ(obj("arrw1").getComponent<eng::SpriteRenderer>()->color.a, 1.f);
  ASSERT_TRUE(game.move(Vec2(-3.f, 2.5f)));
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("item1"), s1_Laptop::kBottleWait);
  EXPECT_FLOAT_EQ(obj("arrw1").getComponent<eng::SpriteRenderer>()->color.a, 0.f);
  EXPECT_NE(obj("item1").getComponent<s1_drag>(), nullptr) << "still usable";
  EXPECT_FLOAT_EQ(obj("splash1").transform.localScale.x, 0.f);
}

// ---- The scene file ----------------------------------------------------------------------------------

class CleaningScene : public Cleaning, public ::testing::WithParamInterface<int> {};

TEST_P(CleaningScene, TheBlowerCarriesItsAirStream) {
  enter(GetParam());
  eng::Transform& blower = obj("item3").transform;
  ASSERT_GT(blower.childCount(), 0);
  EXPECT_NE(blower.child(0)->gameObject().getComponent<eng::ParticleSystem>(), nullptr) << "the air stream";
}

INSTANTIATE_TEST_SUITE_P(Devices, CleaningScene, ::testing::Values(kLaptop, kTablet));

// The areas the tools must reach, against what the player sees there: the dirt under each area and a
// hint whose tip points into it.
struct Spot {
  const char* dirt;
  const char* hint;
  float xmin, xmax, ymin, ymax;
};

TEST_F(Cleaning, EachWorkAreaLiesOverItsDirtAndItsHintPointsIntoIt) {
  enter(kTablet);
  const Spot spots[] = {
      {"dirt1", "arrw1", -2.55f, -0.2f, -0.37f, 1.63f},
      {"dirt2", "arrw2", 0.36f, 2.1f, -0.57f, 0.9f},
      {"drops", "arrw3", -1.53f, 1.65f, -1.37f, 1.19f},
  };
  constexpr float kSlack = 0.05f;  // the soft edge of a smudge
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.dirt);
    const Vec3 c = at(s.dirt);
    const Vec2 half = obj(s.dirt).getComponent<eng::SpriteRenderer>()->nativeSize() * 0.5f;
    EXPECT_NEAR(c.x - half.x, s.xmin, kSlack);
    EXPECT_NEAR(c.x + half.x, s.xmax, kSlack);
    EXPECT_NEAR(c.y - half.y, s.ymin, kSlack);
    EXPECT_NEAR(c.y + half.y, s.ymax, kSlack);
    const Vec3 tip = at(s.hint) + Vec3(0.f, -0.35f, 0.f);  // the arrow art points down
    EXPECT_TRUE(s.xmin < tip.x && tip.x < s.xmax && s.ymin < tip.y && tip.y < s.ymax);
  }
}

// ---- The executable ----------------------------------------------------------------------------------

struct ScriptRoad {
  const char* name;
  const char* script;
  int firstScene;
  std::vector<int> scenes;  // entered, in order
  int nextScene;            // what the loading screen goes on to
};

void PrintTo(const ScriptRoad& r, std::ostream* os) { *os << r.name; }

class CleaningBinary : public ::testing::TestWithParam<ScriptRoad> {};

// The game executable plays the input script headless; the loading screen then loads the device's
// second scene, or, while that scene's file does not exist yet, tries to.
TEST_P(CleaningBinary, AnInputScriptCleansTheDeviceAndTheLoadingScreenGoesOnToItsSecondScene) {
  const ScriptRoad& road = GetParam();
  test::TempDir dir;
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", std::to_string(road.firstScene),
                                   "--input-script", std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/" + road.script,
                                   "--report", report.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  auto scenes = j["scenes"].get<std::vector<int>>();
  const bool entered = scenes.size() == road.scenes.size() + 1 && scenes.back() == road.nextScene;
  if (entered) scenes.pop_back();
  EXPECT_EQ(scenes, road.scenes);

  const auto list = nlohmann::json::parse(test::readText(std::string(REPAIRSHOP_SOURCE_ASSETS) + "/scenes/build.json"));
  const std::string nextFile = list["scenes"][road.nextScene].get<std::string>();
  bool asked = false;
  for (const auto& line : j["log"]) {
    const std::string text = line.get<std::string>();
    EXPECT_EQ(text.find("missing in the scene"), std::string::npos) << text;
    asked |= text.find(nextFile) != std::string::npos;
  }
  EXPECT_TRUE(entered || asked) << j["log"];
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CleaningBinary,
    ::testing::Values(ScriptRoad{"LaptopFromTheSelection", "cleaning_laptop.jsonl", 1, {1, 11, 2, 11}, 3},
                      ScriptRoad{"Tablet", "cleaning_tablet.jsonl", 2, {2, 11}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
