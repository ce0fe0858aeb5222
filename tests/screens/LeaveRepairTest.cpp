// The back key in a repair scene: a "Leave this repair?" box over the scene, which stands still and
// takes no touch while the box is up; No goes back to play, Yes to the selection through the loading
// screen with the level's progress dropped and the open levels kept. Every repair scene gets it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "screens/LeaveRepair.h"
#include "screens/LoadingScreen.h"
#include "support/LevelScene.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

struct RepairScene {
  const char* name;
  int index;
  int device;  // the level whose branch the scene plays
};

// GoogleTest finds this by argument lookup and prints the scene's name in a failure; without it
// the parameter would come out as raw bytes.
void PrintTo(const RepairScene& s, std::ostream* os) { *os << s.name; }

// Climbs from t itself to the root, so the box counts as inside itself, as does a child at any
// depth.
bool inside(const eng::Transform& t, const eng::GameObject* box) {
  for (const eng::Transform* p = &t; p; p = p->parent())
    if (&p->gameObject() == box) return true;
  return false;
}

class LeaveRepairTest : public test::LevelScene, public ::testing::WithParamInterface<RepairScene> {
 protected:
  void SetUp() override {
    enter(GetParam().index, GetParam().device, 3);
    game->prefs().setInt("LEVEL_2_LOCKED", 1);
    game.wait(1.0);
  }
  bool boxOpen() {
    // The search takes in inactive objects, so a box that was never made and one that is merely
    // hidden both read as closed.
    eng::GameObject* box = game->findIncludingInactive(LeaveRepair::kBox);
    return box && box->activeInHierarchy();
  }
  // Names of the scene's colliders that a touch on their middle would still reach with the box up.
  std::vector<std::string> reachableUnderTheBox() {
    std::vector<std::string> out;
    eng::GameObject* box = game->find(LeaveRepair::kBox);
    const float right = game->camera().worldWidth() / 2, top = game->camera().orthographicSize;
    for (eng::GameObject* o : game->allObjects()) {
      auto* c = o->getComponent<eng::BoxCollider>();
      if (!c || !c->isActiveAndEnabled() || inside(o->transform, box)) continue;
      // The mean of the four corners is the middle of the quad even when the collider is rotated.
      // The bounds below run from minus to plus half the view, which takes the camera to stand at
      // the origin.
      eng::Vec2 mid(0.f);
      for (eng::Vec2 p : c->worldQuad()) mid += p / 4.f;
      if (std::abs(mid.x) > right || std::abs(mid.y) > top) continue;  // parked off the view: out of reach anyway
      const auto hits = game->physics().raycastAll(mid);
      // Only the front hit counts, since that collider would get the touch. The name kept is that
      // of the object probed, even if another one outside the box lies in front of it.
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
  EXPECT_EQ(reachableUnderTheBox(), std::vector<std::string>{});
  ASSERT_TRUE(game.back());  // a second back changes nothing
  game.wait(0.2);
  EXPECT_TRUE(boxOpen());

  ASSERT_TRUE(game.tap("leaveNo"));
  game.wait(0.5);
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(game->time().timeScale, 1.f);
  EXPECT_EQ(game->sceneIndex(), GetParam().index);

  // Any non-zero count would do: it makes the zero after leaving proof of a reset and not of a
  // count that never moved.
  GameManager::Instance().toolCount = 3;  // some progress in the repair
  ASSERT_TRUE(game.back());
  game.wait(0.2);
  ASSERT_TRUE(game.tap("leaveYes"));
  game.wait(0.2);
  // After 0.2 s the loading screen is still up, because its bar takes 182 steps of 1/60 s, about
  // 3.03 s. The 5 s limit further down leaves nearly 2 s to spare.
  EXPECT_EQ(game->sceneIndex(), scenes::kLoading);
  EXPECT_EQ(LoadingScreen::loadlevelindex, scenes::kSelection);
  EXPECT_EQ(GameManager::Instance().toolCount, 0) << "the repair starts over";
  ASSERT_TRUE(game.untilScene(scenes::kSelection, 5));
  EXPECT_EQ(game->prefs().getInt("LEVEL_2_LOCKED"), 1) << "open levels stay open";
  EXPECT_EQ(game->findIncludingInactive(LeaveRepair::kObject), nullptr) << "no box on the selection";
}

// GoogleTest builds the test names with the lambda at the end, so each name has to be unique and
// made of letters, digits or underscores.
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

class LeaveRepairHold : public test::LevelScene {};

TEST_F(LeaveRepairHold, AToolInTheFingerIsLetGoAndStaysPutUntilTheBoxCloses) {
  enter(scenes::kTV, 3, 3);
  game.wait(4.0);  // the back view and the screwdriver have arrived
  const eng::Vec3 home = at("item1");
  ASSERT_TRUE(game.press("item1"));
  // The 1.5 units to the right are five times the 0.3 tolerance, so a tool still in the finger
  // can't pass for one at home.
  const eng::Vec2 carried(home.x + 1.5f, home.y + 1.f);
  ASSERT_TRUE(game.move(carried, 0.3));
  ASSERT_NEAR(at("item1").x, carried.x, 0.3f) << "carried";
  ASSERT_TRUE(game.back());
  game.wait(0.2);
  const eng::Vec3 letGo = at("item1");
  EXPECT_NEAR(letGo.x, home.x, 0.3f) << "let go, it went back";
  ASSERT_TRUE(game.move(eng::Vec2(home.x + 2.5f, home.y + 1.5f), 0.3));
  // Exact equality is meant: the tool has to be at rest by the time letGo is read, and dragging
  // the finger another unit to the right mustn't shift it at all.
  EXPECT_EQ(at("item1"), letGo) << "the finger still down moves nothing";
  ASSERT_TRUE(game.release());
}

TEST(LeaveRepairOutside, TheMenuSelectionFinalAndLoadingScreensHaveNoBox) {
  for (int index : {scenes::kMainMenu, scenes::kSelection, scenes::kFinal, scenes::kLoading}) {
    test::TestGame game;
    ASSERT_TRUE(game.start(index));
    EXPECT_EQ(game->findIncludingInactive(LeaveRepair::kObject), nullptr) << index;
  }
}

TEST(LeaveRepairBinary, AnInputScriptLeavesTheTvAndKeepsItsCardOpen) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // process starts. Its folder has to exist first, since an ofstream creates no directories.
  std::ofstream(dir / "data" / "prefs.json") << R"({"LEVEL_3_LOCKED": 1})";
  const auto report = dir / "report.json";
  const auto r = test::runProcess({REPAIRSHOP_BINARY, "--headless", "--scene", "1", "--input-script",
                                   std::string(REPAIRSHOP_TEST_DIR) + "/levels/scripts/leave_repair.jsonl", "--report",
                                   report.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(test::readText(report));
  // The run starts in the selection (1), passes the loading screen (11) to the TV (9), and comes
  // back the same way.
  EXPECT_EQ(j["scenes"].get<std::vector<int>>(), (std::vector<int>{1, 11, 9, 11, 1}));
  EXPECT_EQ(j["prefs"].value("LEVEL_3_LOCKED", 0), 1);
}

}  // namespace
