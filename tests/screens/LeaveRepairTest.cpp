// The back key in a repair scene: a "Leave this repair?" box over the scene, which stands still and
// takes no touch while the box is up; No goes back to play, Yes to the selection through the loading
// screen with the level's progress dropped and the open levels kept. Every repair scene gets it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Action.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "screens/LeaveRepair.h"
#include "screens/LoadingScreen.h"
#include "screens/SettingsPanel.h"
#include "support/LevelScene.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Plays repair scenes through the back key and checks the box it brings up: what it blocks, what
// No and Yes do, and what survives leaving. One parameterised suite repeats the same check in each
// listed scene, another replays a level's script from disk up to its end, and single-scene cases
// cover a held tool and the settings panel. The last test runs the executable in a separate
// process. Progress is read from the shared GameManager and from the prefs, and the place to go
// next from LoadingScreen::loadlevelindex.
struct RepairScene {
  const char* name;
  int index;
  int device;  // the level whose branch the scene plays
};

// GoogleTest finds this by its parameter type and prints the scene's name in a failure instead of
// the struct's raw bytes.
void PrintTo(const RepairScene& s, std::ostream* os) { *os << s.name; }

// Climbs from t through its parents until it meets box. An object counts as inside itself, and a
// null box matches nothing, so the answer is then false.
bool inside(const eng::Transform& t, const eng::GameObject* box) {
  for (const eng::Transform* p = &t; p; p = p->parent())
    if (&p->gameObject() == box) return true;
  return false;
}

class LeaveRepairTest : public test::LevelScene, public ::testing::WithParamInterface<RepairScene> {
 protected:
  // The key is written after enter() and before any test body, so the last check of the test can
  // tell that leaving a repair did not wipe it.
  void SetUp() override {
    enter(GetParam().index, GetParam().device, 3);
    game->prefs().setInt("LEVEL_2_LOCKED", 1);
    game.wait(1.0);
  }
  // The lookup includes inactive objects, because a closed box may exist and be switched off. Both
  // a missing box and an inactive one count as closed.
  bool boxOpen() {
    eng::GameObject* box = game->findIncludingInactive(LeaveRepair::kBox);
    return box && box->activeInHierarchy();
  }
  // Names of the scene's colliders that a touch on their middle would still reach with the box up.
  std::vector<std::string> reachableUnderTheBox() {
    std::vector<std::string> out;
    eng::GameObject* box = game->find(LeaveRepair::kBox);
    // Half the view's width and height. They are compared with absolute positions, which takes the
    // view as centred on the world's origin.
    const float right = game->camera().worldWidth() / 2, top = game->camera().orthographicSize;
    for (eng::GameObject* o : game->allObjects()) {
      auto* c = o->getComponent<eng::BoxCollider>();
      // Disabled colliders take no touch, and the box's own buttons are meant to be reached, so
      // neither belongs in the list.
      if (!c || !c->isActiveAndEnabled() || inside(o->transform, box)) continue;
      eng::Vec2 mid(0.f);
      // Adds a quarter of each corner, which gives the centre of a turned quad too: (0,0), (2,0),
      // (2,2) and (0,2) give (1,1).
      for (eng::Vec2 p : c->worldQuad()) mid += p / 4.f;
      if (std::abs(mid.x) > right || std::abs(mid.y) > top) continue;  // parked off the view: out of reach anyway
      const auto hits = game->physics().raycastAll(mid);
      // The front hit stands for what a touch lands on. An object is listed when that hit lies
      // outside the box, even if it is another object of the scene; no hit at all lists nothing.
      if (!hits.empty() && !inside(hits.front().collider->transform(), box)) out.push_back(o->name);
    }
    return out;
  }
};

TEST_P(LeaveRepairTest, BackOffersAWayOutNoGoesOnPlayingYesLeavesForTheSelection) {
  EXPECT_FALSE(boxOpen());
  ASSERT_TRUE(game.back());
  game.wait(0.2);
  ASSERT_TRUE(boxOpen());
  EXPECT_EQ(game->time().timeScale, 0.f) << "the scene stands still";
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the names that are still reachable.
  EXPECT_EQ(reachableUnderTheBox(), std::vector<std::string>{});
  ASSERT_TRUE(game.back());  // a second back changes nothing
  game.wait(0.2);
  EXPECT_TRUE(boxOpen());

  ASSERT_TRUE(game.tap("leaveNo"));
  game.wait(0.5);
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(game->time().timeScale, 1.f);
  EXPECT_EQ(game->sceneIndex(), GetParam().index);

  // Any value but zero would do: the check for 0 after Yes means something only if the count was
  // different before.
  GameManager::Instance().toolCount = 3;  // some progress in the repair
  ASSERT_TRUE(game.back());
  game.wait(0.2);
  ASSERT_TRUE(game.tap("leaveYes"));
  game.wait(0.2);
  EXPECT_EQ(game->sceneIndex(), scenes::kLoading);
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kSelection);
  // Checked while the loading screen is still up, so the progress must be dropped on leaving, not
  // on reaching the selection.
  EXPECT_EQ(GameManager::Instance().toolCount, 0) << "the repair starts over";
  ASSERT_TRUE(game.untilScene(scenes::kSelection, 5));
  EXPECT_EQ(game->prefs().getInt("LEVEL_2_LOCKED"), 1) << "open levels stay open";
  EXPECT_EQ(game->findIncludingInactive(LeaveRepair::kObject), nullptr) << "no box on the selection";
}

// The last argument turns each name into part of a test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryRepairScene, LeaveRepairTest,
                         ::testing::Values(RepairScene{"Cleaning", scenes::kCleaning, 1},
                                           RepairScene{"Screen", scenes::kScreen, 1},
                                           RepairScene{"Chips", scenes::kChips, 2},
                                           RepairScene{"Battery", scenes::kBattery, 2},
                                           RepairScene{"Broken", scenes::kBrokenScreen, 2},
                                           RepairScene{"Camera", scenes::kCamera, 5},
                                           RepairScene{"Fridge", scenes::kFridge, 4},
                                           RepairScene{"TV", scenes::kTV, 3},
                                           RepairScene{"Protector", scenes::kProtector, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to LevelScene; it gives the tests without a parameter a suite of their own, as
// TEST_F needs a fixture that is not parameterised.
class LeaveRepairHold : public test::LevelScene {};

TEST_F(LeaveRepairHold, AToolInTheFingerIsLetGoAndStaysPutUntilTheBoxCloses) {
  enter(scenes::kTV, 3, 3);
  game.wait(4.0);  // the back view and the screwdriver have arrived
  // Taken before the press, while the tool rests, as both the carried point and the return are
  // measured from it.
  const eng::Vec3 home = at("item1");
  ASSERT_TRUE(game.press("item1"));
  // The 1.5 to the side is far more than the 0.3 allowed below, so "carried" and "went back"
  // cannot both hold for one position.
  const eng::Vec2 carried(home.x + 1.5f, home.y + 1.f);
  ASSERT_TRUE(game.move(carried, 0.3));
  ASSERT_NEAR(at("item1").x, carried.x, 0.3f) << "carried";
  ASSERT_TRUE(game.back());
  game.wait(0.2);
  const eng::Vec3 letGo = at("item1");
  EXPECT_NEAR(letGo.x, home.x, 0.3f) << "let go, it went back";
  // No release comes before this move, so it is still the finger that picked the tool up. The
  // exact comparison after it allows no drift at all.
  ASSERT_TRUE(game.move(eng::Vec2(home.x + 2.5f, home.y + 1.5f), 0.3));
  EXPECT_EQ(at("item1"), letGo) << "the finger still down moves nothing";
  ASSERT_TRUE(game.release());
}

// ---- A finished level stays finished ------------------------------------------------------------------

struct LevelEnd {
  const char* name;
  const char* script;  // the level's walkthrough, played up to the waits before its last "next"
  int scene;           // where it starts
  int device;          // selectionCheck, for a walkthrough that starts in the level's scene
  const char* opened;  // the key it writes
  const char* before;  // the key that opens the level itself, if any
};

void PrintTo(const LevelEnd& l, std::ostream* os) { *os << l.name; }

class LevelEndTest : public test::LevelScene, public ::testing::WithParamInterface<LevelEnd> {
 protected:
  // Reads the text while the box is closed, hence the lookup among inactive objects. The message
  // object must already exist, so the replay below asks only once LeaveRepair::kObject is found.
  std::string message() { return game->findIncludingInactive("leaveMessage")->getComponent<eng::Text>()->text; }
};

TEST_P(LevelEndTest, BackThenYesAsTheArrowComesKeepsTheUnlock) {
  const LevelEnd& l = GetParam();
  reset(5);
  GameManager::Instance().selectionCheck = l.device;
  // A level that an earlier one opens needs its own key before its card can be played from the
  // selection; null means there is no such key.
  if (l.before) game->prefs().setInt(l.before, 1);
  ASSERT_TRUE(game.start(l.scene));

  std::vector<app::Action> road;
  // A script that cannot be opened yields no lines, so the road stays empty and the search for
  // "next" below stops the test.
  std::ifstream in(std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/" + l.script);
  std::string line, error;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto a = app::parseAction(std::string_view(line), error);
    ASSERT_TRUE(a) << error;
    road.push_back(*a);
  }
  // Up to the waits before the last "next" tap: the end is at hand (the scene tests check that the
  // key waits for it).
  auto next = std::find_if(road.rbegin(), road.rend(), [](const app::Action& a) {
    return a.kind == app::ActionKind::Tap && a.target.name == "next";
  });
  ASSERT_NE(next, road.rend());
  // base() of a reverse iterator points one past its element, so prev gives the "next" tap itself.
  // With tap, wait, wait, next, the cut starts at 3, steps back over the waits to 1, and only the
  // first tap is kept.
  auto cut = std::prev(next.base());
  while (cut != road.begin() && std::prev(cut)->kind == app::ActionKind::Wait) --cut;
  road.erase(cut, road.end());
  bool sawBefore = false;
  for (const app::Action& a : road) {
    ASSERT_TRUE(game.run(a));
    // The box's object is absent until the replay reaches a repair scene, so the message is read
    // once, after the first action that leaves it present.
    if (!sawBefore && game->find(LeaveRepair::kObject)) {
      sawBefore = true;
      EXPECT_EQ(message(), "This repair starts over next time.\nYour open levels stay open.") << "before the end the repair would start over";
    }
  }
  // Steps single frames in place of the waits cut off above, so the checks below run on the first
  // frame the arrow is enabled. After 600 frames it gives up and the next line fails.
  for (int i = 0; i < 600 && !buttonEnabled("next"); ++i) game.frames(1);
  ASSERT_TRUE(buttonEnabled("next")) << "the arrow comes";
  EXPECT_EQ(game->prefs().getInt(l.opened), 1) << "open as soon as the end is reached";
  EXPECT_EQ(message(), "This repair is finished: nothing is lost.\nYour open levels stay open.");

  ASSERT_TRUE(game.back());
  game.wait(0.3);
  ASSERT_TRUE(game.tap("leaveYes"));
  ASSERT_TRUE(game.untilScene(scenes::kSelection));
  EXPECT_EQ(game->prefs().getInt(l.opened), 1);
  // A second Prefs reads the data folder afresh, so a value held only in the running game's memory
  // cannot pass.
  eng::Prefs fromDisk(game->log());
  fromDisk.open(game.dataDir());
  EXPECT_EQ(fromDisk.getInt(l.opened), 1) << "on the disk: closing the game keeps it";
}

// The keys form a chain: the TV's walkthrough writes LEVEL_4_LOCKED, the very key the fridge's one
// needs set beforehand.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelEndTest,
    ::testing::Values(LevelEnd{"Laptop", "level1_laptop.jsonl", scenes::kSelection, 0, "LEVEL_2_LOCKED", nullptr},
                      LevelEnd{"Tablet", "broken_tablet.jsonl", scenes::kBrokenScreen, 2, "LEVEL_3_LOCKED", nullptr},
                      LevelEnd{"TV", "tv_repair.jsonl", scenes::kSelection, 0, "LEVEL_4_LOCKED", "LEVEL_3_LOCKED"},
                      LevelEnd{"Fridge", "fridge_road.jsonl", scenes::kSelection, 0, "LEVEL_5_LOCKED",
                               "LEVEL_4_LOCKED"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaveRepairHold, ItsSettingsButtonOpensThePanelOverItAndBackClosesThePanelFirst) {
  enter(scenes::kCleaning, 1, 3);
  ASSERT_TRUE(game.back());
  game.wait(0.2);
  ASSERT_TRUE(game.tap("leaveSettings"));
  game.wait(0.3);
  auto shown = [&](const char* name) {
    eng::GameObject* o = game->findIncludingInactive(name);
    return o && o->activeInHierarchy();
  };
  ASSERT_TRUE(shown(SettingsPanel::kBox));
  ASSERT_TRUE(game.tap("soundToggle"));
  game.wait(0.3);
  EXPECT_EQ(game->prefs().getInt("Sound"), 0);
  EXPECT_FALSE(game->audioMix().sound) << "obeyed at once, in the middle of a repair";
  // The tap itself succeeds even under the shade, so it is the scene index below that shows
  // leaveYes did nothing.
  ASSERT_TRUE(game.tap("leaveYes"));  // under the panel's shade: nothing happens
  game.wait(0.3);
  EXPECT_EQ(game->sceneIndex(), scenes::kCleaning);
  ASSERT_TRUE(game.back());
  game.wait(0.2);
  EXPECT_FALSE(shown(SettingsPanel::kBox));
  EXPECT_TRUE(shown(LeaveRepair::kBox)) << "back closed the panel, not the box";
  ASSERT_TRUE(game.tap("leaveNo"));
}

TEST(LeaveRepairOutside, TheMenuSelectionFinalAndLoadingScreensHaveNoBox) {
  for (int index : {scenes::kMainMenu, scenes::kSelection, scenes::kFinal, scenes::kLoading}) {
    test::TestGame game;
    // Asserted first, because a scene that failed to start would have no box either and would pass
    // for the wrong reason.
    ASSERT_TRUE(game.start(index));
    EXPECT_EQ(game->findIncludingInactive(LeaveRepair::kObject), nullptr) << index;
  }
}

TEST(LeaveRepairBinary, AnInputScriptLeavesTheTvAndKeepsItsCardOpen) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // The folder is made first, as ofstream creates none. The unnamed stream closes at the end of
  // this statement, so the file is complete before the process starts.
  std::ofstream(dir / "data" / "prefs.json") << R"({"LEVEL_3_LOCKED": 1})";
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/leave_repair.jsonl", "--report",
                                   report.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  // In order: the selection (1), the loading screen (11), the TV (9), then back through the
  // loading screen to the selection.
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{1, 11, 9, 11, 1}));
  // The default of 0 makes a missing key fail the comparison instead of throwing.
  EXPECT_EQ(j["prefs"].value("LEVEL_3_LOCKED", 0), 1);
}

}  // namespace
