// The camera level played as a player would, on the real scene file and the real input scripts: from
// the selection card through brushing, the screws, the zoom view, the board, the glue, the lens, the
// dialer, the battery, the photo and the cloth to the end buttons. Plus the edge cases of the tools.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "levels/camera/Camera_s.h"
#include "levels/camera/brushCol.h"
#include "levels/camera/camera_drag.h"
#include "levels/camera/circuitCol.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"
#include "support/Player.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Both the in-process tests and the executable tests read their scripts from here, so a changed
// script affects both.
const std::string kScripts = std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/";

class Camera : public test::LevelScene {
 protected:
  // A value of 1 means the level is open, in spite of the key's name. No scene starts here,
  // because one test enters from the main menu instead of the selection.
  void SetUp() override {
    reset(5);
    game->prefs().setInt("LEVEL_5_LOCKED", 1);
  }

  Camera_s& controller() { return *obj("Camera").getComponent<Camera_s>(); }

  // Plays a script's actions through the player; before the first action that follows a "# check: X"
  // comment, the check X runs. Stops early (without failing) after the check named `stopAfter`.
  void play(const std::string& script, const std::map<std::string, std::function<void()>>& checks,
            const std::string& stopAfter = "") {
    // The text is read once and used twice: the parser yields the actions, and the scan below
    // finds the check marks. The two are joined by line number, so both must count the file's
    // first line as 1.
    const std::string text = test::readText(kScripts + script);
    std::string error;
    auto parsed = app::InputScript::parse(text, script, error);
    ASSERT_TRUE(parsed) << error;
    std::vector<std::pair<int, std::string>> marks;  // line number, check name
    int n = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
      // The last line may lack a newline: find then gives npos, substr takes the rest, and the
      // loop breaks after that line.
      const std::size_t to = text.find('\n', from);
      const std::string line = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
      ++n;
      if (line.rfind("# check: ", 0) == 0) marks.push_back({n, line.substr(9)});
      if (to == std::string::npos) break;
      from = to + 1;
    }
    std::size_t mark = 0;
    // Runs the marks that stand above the given line, in file order, and gives false once
    // stopAfter has been reached. A mark with no entry in checks is passed over, which lets a test
    // hand in an empty map and use the script only to reach a point in the level.
    auto runMarksBefore = [&](int lineNumber) {
      while (mark < marks.size() && marks[mark].first < lineNumber) {
        const std::string& name = marks[mark].second;
        SCOPED_TRACE("check: " + name);
        if (auto it = checks.find(name); it != checks.end()) it->second();
        ++mark;
        if (name == stopAfter) return false;
      }
      return true;
    };
    for (const auto& line : parsed->lines()) {
      // The stop comes before the next action, so the scene is left just as the mark found it and
      // the test can take over by hand.
      if (!runMarksBefore(line.number)) return;
      ASSERT_TRUE(game.run(line.action)) << script << ":" << line.number;
    }
    // Marks after the last action have no later action to set them off; a number above any real
    // line count runs them here.
    runMarksBefore(1 << 30);
  }

  // The selection screen, then the camera scene.
  void enterFromSelection() { ASSERT_TRUE(game.start(scenes::kSelection)); }
};

// ---- The whole level ---------------------------------------------------------------------------------

struct Road {
  const char* name;
  const char* script;
  int leavesTo;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class CameraRoad : public Camera, public ::testing::WithParamInterface<Road> {};

TEST_P(CameraRoad, RepairsTheCameraAndLeavesThroughTheLoadingScreen) {
  const Road& road = GetParam();
  GameManager& gm = GameManager::Instance();
  enterFromSelection();
  // The names must match the script's marks letter for letter, because play looks them up by the
  // text of the mark; an entry without a mark is not run.
  const std::map<std::string, std::function<void()>> checks = {
      {"start",
       [&] {
         EXPECT_EQ(game->sceneIndex(), scenes::kCamera);
         EXPECT_EQ(gm.selectionCheck, 5);
         // These flags stand for work still open and fall to false as a stage is finished:
         // tubeCheck after the dialer is glued, batteryCheck after the cells. circutCheck differs:
         // it starts false, is true while the old board can be pulled out, and is false again once
         // it is out.
         EXPECT_TRUE(gm.screwDriverCheck && gm.lenseCheck && gm.camScrews && gm.tubeCheck && gm.batteryCheck);
         EXPECT_FALSE(gm.circutCheck);
         EXPECT_EQ(gm.toolCount, 0);
         EXPECT_FALSE(obj("magnifier2").activeSelf()) << "the zoom view waits inactive";
         EXPECT_FALSE(obj("camBack").activeSelf());
       }},
      {"clean",
       [&] {
         // "dirt" gains a child for each finished spot, hence 1 after one spot and 4 here. The
         // spots' alpha is compared with <= 0 because it falls in fixed steps and can pass zero.
         EXPECT_EQ(obj("dirt").transform.childCount(), 4);
         EXPECT_TRUE(controller().checkDirt);
         for (int i = 1; i <= 4; ++i) EXPECT_LE(alpha("dust" + std::to_string(i)), 0.f);
         EXPECT_FLOAT_EQ(alpha("btn"), 0.5f) << "the start button faded while the brush worked";
       }},
      {"front screws out",
       [&] {
         EXPECT_TRUE(logged("screws removed"));
         EXPECT_FALSE(gm.screwDriverCheck);
         // The front series sets toolCount back to 0, unlike the circuit series further on, which
         // leaves it at 5.
         EXPECT_EQ(gm.toolCount, 0);
         EXPECT_FLOAT_EQ(obj("screw1").transform.localPosition.y, -5.f) << "the screw dropped away";
         EXPECT_TRUE(buttonEnabled("lense"));
       }},
      {"zooming", [&] { EXPECT_TRUE(obj("magnifier2").activeSelf()); }},
      {"zoom view",
       [&] {
         EXPECT_FLOAT_EQ(obj("magnifier2").transform.localScale.x, 1.f);
         EXPECT_FLOAT_EQ(alpha("black_layer"), 1.f);
       }},
      {"circuit screws out",
       [&] {
         EXPECT_TRUE(logged("chips screws removed"));
         EXPECT_EQ(gm.toolCount, 5) << "the circuit series keeps its count";
         EXPECT_TRUE(gm.circutCheck);
         EXPECT_NE(obj("circut").getComponent<camera_drag>(), nullptr);
       }},
      {"old board out",
       [&] {
         EXPECT_FALSE(gm.circutCheck);
         // The same object serves as old and new board: once the old one is out, its sprite is
         // changed for the new board's.
         EXPECT_EQ(sprite("circut").sprite, "Camera/4_lens/new_circuit");
       }},
      {"glue", [&] { EXPECT_NEAR(obj("glueb").transform.localEulerAngles().z, 48.f, 0.01f); }},
      {"new board in",
       [&] {
         // The fitted board is a separate picture: "newcircut" is shown and the carried "circut"
         // hidden, so both alphas are checked.
         EXPECT_FLOAT_EQ(alpha("newcircut"), 1.f);
         EXPECT_FLOAT_EQ(alpha("circut"), 0.f);
         for (int i = 1; i <= 4; ++i) EXPECT_EQ(obj("screw_" + std::to_string(i)).getComponent<brushCol>(), nullptr);
       }},
      {"zoom closed",
       [&] {
         EXPECT_TRUE(logged("fixed"));
         EXPECT_FLOAT_EQ(at("magnifier2").x, 11.5f);
         EXPECT_FLOAT_EQ(alpha("black_layer"), 0.f);
         for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(alpha("screw_" + std::to_string(i) + "a"), 1.f);
       }},
      {"front screws in",
       [&] {
         EXPECT_FALSE(gm.lenseCheck);
         EXPECT_TRUE(gm.screwDriverCheck) << "second use of the screwdriver on the front screws";
         EXPECT_FALSE(gm.camScrews);
         EXPECT_FLOAT_EQ(alpha("newlensea"), 1.f);
       }},
      {"dialer glued", [&] { EXPECT_FALSE(gm.tubeCheck); }},
      {"battery done",
       [&] {
         EXPECT_TRUE(logged("removed..."));
         EXPECT_TRUE(logged("show lid"));
         EXPECT_EQ(controller().batteryCount, 6);
         EXPECT_EQ(controller().newBateryCount, 7);
         EXPECT_FALSE(gm.batteryCheck);
         EXPECT_FLOAT_EQ(alpha("new_dialer"), 1.f);
         EXPECT_FLOAT_EQ(alpha("newlida"), 1.f);
       }},
      {"flash",
       [&] {
         EXPECT_TRUE(obj("camBack").activeSelf());
         EXPECT_FALSE(obj("camFront").activeSelf());
         // This check holds only inside that short time, so its mark in the script must come right
         // after the photo is taken.
         EXPECT_FLOAT_EQ(alpha("on_flash"), 1.f) << "the flash is lit for 0.35 s";
         EXPECT_FLOAT_EQ(alpha("pic"), 1.f);
       }},
      {"end buttons",
       [&] {
         EXPECT_LE(alpha("dirt_patch"), 0.f);
         EXPECT_FLOAT_EQ(alpha("on_flash"), 0.f);
         EXPECT_FLOAT_EQ(at("home").x, 3.7f);
         EXPECT_FLOAT_EQ(at("rate").y, -1.88f);
       }},
  };
  play(road.script, checks);
  EXPECT_EQ(game->sceneIndex(), road.leavesTo);
  EXPECT_EQ(gm.selectionCheck, 0);
  // GameManager is one shared instance that outlives the scene, so its flags and counters have to
  // be cleared on leaving, or the next level would start with the camera's.
  EXPECT_FALSE(gm.screwDriverCheck || gm.circutCheck || gm.lenseCheck || gm.camScrews || gm.tubeCheck ||
               gm.batteryCheck || gm.arrwCheck || gm.compressorCheck || gm.towel || gm.smokeCheck);
  EXPECT_EQ(gm.toolCount, 0);
  EXPECT_EQ(gm.gun2Count, 0);
  EXPECT_EQ(game->prefs().getInt("LEVEL_5_LOCKED"), 1) << "the camera level opens nothing new";
  for (const auto& l : game->log().lines()) EXPECT_EQ(l.text.find("missing in the scene"), std::string::npos) << l.text;
}

INSTANTIATE_TEST_SUITE_P(EndButtons, CameraRoad,
                         ::testing::Values(Road{"Home", "camera_home.jsonl", scenes::kMainMenu},
                                           Road{"Replay", "camera_replay.jsonl", scenes::kSelection}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Edge cases on the way -----------------------------------------------------------------------------

TEST_F(Camera, OnlyTheDueScrewFeelsTheTip) {
  enterFromSelection();
  play("camera_home.jsonl", {}, "clean");
  game.wait(3.6);
  // The tip on the second front screw while the first is due: the log lines, nothing else.
  ASSERT_TRUE(game.press("screwdriver"));
  // The second screw's collider is switched on by hand, so what keeps it from taking the tool is
  // the order of the screws and not a disabled collider.
  obj("screw2").getComponent<eng::BoxCollider>()->setEnabled(true);  // even when it could feel it
  // The detour by (0.8, 1.2) matters because the due screw, once touched, would take the tool out
  // of the hand.
  ASSERT_TRUE(game.move(Vec2(0.8f, 1.2f), 0.3));  // round the due screw, not over it
  ASSERT_TRUE(game.move(Vec2(0.8f, -0.44f), 0.3));
  EXPECT_TRUE(logged("Trigger screw2"));
  EXPECT_TRUE(logged("crack1*******"));
  EXPECT_NE(obj("screwdriver").getComponent<camera_drag>(), nullptr) << "still in the hand";
  EXPECT_EQ(GameManager::Instance().toolCount, 1);
  ASSERT_TRUE(game.release());
  EXPECT_FALSE(obj("screw1").getComponent<eng::BoxCollider>()->enabled()) << "released, the due screw is disarmed";
  EXPECT_EQ(at("screwdriver"), Vec3(-3.55f, 0.63f, 1.f));
}

TEST_F(Camera, ADustSpotFadesWhileTheBrushRestsOnItAndCompletesOnce) {
  enterFromSelection();
  play("camera_home.jsonl", {}, "start");
  ASSERT_TRUE(game.tap("btn"));
  game.wait(1.1);
  ASSERT_TRUE(game.press("brush"));
  const Vec3 spot = at("dust1");
  ASSERT_TRUE(game.move(Vec2(spot.x, spot.y + 0.5f), 0.3));
  // Read after the move, since the brush may already have faded the spot on its way in.
  const float before = alpha("dust1");
  ASSERT_TRUE(game.hold(1.0));  // 50 physics steps, the finger still
  // One second is 50 physics steps of 0.02 s, with one kBrushStep of fading in each. The tolerance
  // of 1.5 steps allows for one step more or less at the ends of the hold.
  EXPECT_NEAR(alpha("dust1"), before - 50 * brushCol::kBrushStep, 1.5f * brushCol::kBrushStep);
  ASSERT_TRUE(game.hold(1.5));
  EXPECT_LE(alpha("dust1"), 0.f);
  EXPECT_EQ(obj("dirt").transform.childCount(), 1);
  EXPECT_EQ(obj("dust1").getComponent<brushCol>(), nullptr) << "a clean spot drops its detector";
  EXPECT_EQ(obj("dust1").getComponent<eng::BoxCollider>(), nullptr);
}

TEST_F(Camera, TheClothNeedsMotion) {
  enterFromSelection();
  play("camera_home.jsonl", {}, "flash");
  game.wait(1.2);
  ASSERT_TRUE(game.press("cloth"));
  ASSERT_TRUE(game.move("dirt_patch", test::Player::kFrame));
  ASSERT_TRUE(game.hold(1.0));
  EXPECT_FLOAT_EQ(alpha("dirt_patch"), 1.f) << "held still, the cloth wipes nothing";
  // A second of rubbing should give about 30 wipe steps, with two to spare either way. The cloth
  // needs movement, unlike the brush, which also works while held still.
  ASSERT_TRUE(game.rub("dirt_patch", 0.25f, 1.0));
  EXPECT_NEAR(alpha("dirt_patch"), 1.f - 30 * camera_drag::kWipeStep, 2 * camera_drag::kWipeStep);
  ASSERT_TRUE(game.release());
  EXPECT_EQ(at("cloth"), Vec3(-3.52f, -1.76f, 1.f)) << "let go, it returns to where it waited";
}

TEST_F(Camera, ACellTappedTwiceDuringItsDropCountsOnce) {
  enterFromSelection();
  play("camera_home.jsonl", {}, "dialer glued");
  game.wait(5.0);
  ASSERT_TRUE(game.tap("batterylid"));
  game.wait(0.9);
  std::vector<float> restY;
  for (int i = 1; i <= 6; ++i) restY.push_back(obj("oldbattery" + std::to_string(i)).transform.localPosition.y);
  // Six taps on three cells. If a tap during the drop counted, batteryCount would be 6 after this
  // loop and the battery step would finish with three cells still in place.
  for (int i = 1; i <= 3; ++i) {
    const std::string cell = "oldbattery" + std::to_string(i);
    ASSERT_TRUE(game.tap(cell));
    game.wait(0.4);  // past the button's own pause after a tap
    ASSERT_TRUE(game.tap(Vec2(at(cell))));  // again, while it drops
    game.wait(0.8);
  }
  EXPECT_EQ(controller().batteryCount, 3);
  EXPECT_FALSE(logged("removed..."));
  for (int i = 4; i <= 6; ++i) {
    EXPECT_FLOAT_EQ(obj("oldbattery" + std::to_string(i)).transform.localPosition.y, restY[i - 1]) << "still there";
    ASSERT_TRUE(game.tap("oldbattery" + std::to_string(i)));
    game.wait(0.8);
  }
  EXPECT_EQ(controller().batteryCount, 6);
  EXPECT_TRUE(logged("removed..."));
}

TEST_F(Camera, TheLidOpensToATapWhereItIsDrawn) {
  enterFromSelection();
  play("camera_home.jsonl", {}, "dialer glued");
  game.wait(5.0);
  const Vec3 lid = at("batterylid");
  // The upper edge as drawn: centre plus half the drawn height. A tap 0.15 above it must miss and
  // one 0.6 below the centre must hit, so the tap area has to follow the picture.
  const float top = lid.y + sprite("batterylid").drawnSize().y / 2;
  ASSERT_TRUE(game.tap(Vec2(lid.x, top + 0.15f)));
  game.wait(0.9);
  EXPECT_FLOAT_EQ(alpha("batterylid"), 1.f) << "a tap above the lid leaves it shut";
  ASSERT_TRUE(game.tap(Vec2(lid.x, lid.y - 0.6f)));  // on its lower half, far from the latch
  game.wait(0.9);
  EXPECT_FLOAT_EQ(alpha("batterylid"), 0.f);
  EXPECT_TRUE(buttonEnabled("oldbattery1"));
}

TEST_F(Camera, ThePhotoButtonCyclesThroughFourPhotos) {
  enterFromSelection();
  play("camera_home.jsonl", {}, "flash");
  std::vector<std::string> shown;
  // Five calls go once round and one further: 2, 3, 4, back to 1, then 2.
  for (int i = 0; i < 5; ++i) {
    controller().camBtns();
    shown.push_back(sprite("pic").sprite);
  }
  const std::string p = Camera_s::kPhotoPath;
  EXPECT_EQ(shown, (std::vector<std::string>{p + "2", p + "3", p + "4", p + "1", p + "2"}));
}

TEST_F(Camera, RateChangesNothing) {
  enterFromSelection();
  play("camera_home.jsonl", {}, "start");
  // A copy, not a reference: through a reference the instance would only be compared with itself.
  const GameManager before = GameManager::Instance();
  controller().rate();
  EXPECT_EQ(GameManager::Instance().selectionCheck, before.selectionCheck);
  EXPECT_EQ(GameManager::Instance().screwDriverCheck, before.screwDriverCheck);
  EXPECT_EQ(game->sceneIndex(), scenes::kCamera);
}

TEST_F(Camera, TheRateButtonOpensTheStorePageOfTheGame) {
  // From the main menu, where the ad manager that knows the game's package lives.
  game->prefs().setInt("Privacy", 2);
  ASSERT_TRUE(game.start(scenes::kMainMenu));
  game.wait(1.5);
  ASSERT_TRUE(game.tap("Play"));
  ASSERT_TRUE(game.untilScene(scenes::kSelection, 2));
  // The script begins on the selection screen, which the tap on "Play" has just reached, so it
  // runs here as it does after enterFromSelection.
  play("camera_home.jsonl", {}, "end buttons");
  ASSERT_TRUE(game.tap("rate"));
  game.wait(0.2);
  EXPECT_EQ(game->services().openedLinks(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tinyrepairshop.game"});
  EXPECT_EQ(game->sceneIndex(), scenes::kCamera);
}


// ---- The executable ----------------------------------------------------------------------------------

class CameraBinary : public ::testing::TestWithParam<Road> {};

TEST_P(CameraBinary, AnInputScriptRepairsTheCameraAndLeaves) {
  const Road& road = GetParam();
  test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // The prefs file has to be there before the process starts, since the test can't set values
  // inside another process. Its folder is created first for the same reason.
  test::writeText(dir / "data" / "prefs.json", R"({"LEVEL_5_LOCKED": 1, "Privacy": 2, "ConsentSet": 1})");
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--input-script", kScripts + road.script,
                                   "--report", report.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  // Scenes in order: selection (1), loading (11), camera (7), loading again, then the one the end
  // button leads to.
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{1, 11, 7, 11, road.leavesTo}));
  for (const auto& line : j["log"]) EXPECT_EQ(line.get<std::string>().find("missing in the scene"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(EndButtons, CameraBinary,
                         ::testing::Values(Road{"Home", "camera_home.jsonl", scenes::kMainMenu},
                                           Road{"Replay", "camera_replay.jsonl", scenes::kSelection}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
