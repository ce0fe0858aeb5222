// What every repair scene does the same way as it opens and on every frame: the 1.5 view, the screen
// held in landscape whatever turned it meanwhile, and a "next" arrow that takes no tap before the
// level is finished (a wide screen shows it where it waits).
#include <gtest/gtest.h>

#include <ostream>

#include "core/SceneList.h"
#include "platform/Camera.h"
#include "platform/Services.h"
#include "support/LevelScene.h"

namespace {

struct RepairScene {
  const char* name;
  int scene;
  int device;
  bool hasNext;  // the camera ends with its own buttons
};

void PrintTo(const RepairScene& r, std::ostream* os) { *os << r.name; }

class EveryRepairScene : public test::LevelScene, public ::testing::WithParamInterface<RepairScene> {};

TEST_P(EveryRepairScene, OpensInTheGameViewHoldsLandscapeAndKeepsItsArrowForTheFinish) {
  enter(GetParam().scene, GetParam().device, 3);
  EXPECT_FLOAT_EQ(game->camera().aspect, 1.5f);
  for (int turn = 0; turn < 3; ++turn) {
    game->services().orientation = eng::ScreenOrientation::Portrait;
    game.wait(0.5);
    EXPECT_EQ(game->services().orientation, eng::ScreenOrientation::LandscapeLeft) << "after turn " << turn;
  }
  if (GetParam().hasNext) {
    EXPECT_FALSE(buttonEnabled("next")) << "the level is not finished";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryRepairScene,
                         ::testing::Values(RepairScene{"Cleaning", scenes::kCleaning, 1, true},
                                           RepairScene{"Screen", scenes::kScreen, 1, true},
                                           RepairScene{"Chips", scenes::kChips, 2, true},
                                           RepairScene{"Battery", scenes::kBattery, 2, true},
                                           RepairScene{"BrokenScreen", scenes::kBrokenScreen, 1, true},
                                           RepairScene{"Protector", scenes::kProtector, 2, true},
                                           RepairScene{"Camera", scenes::kCamera, 0, false},
                                           RepairScene{"Fridge", scenes::kFridge, 0, true},
                                           RepairScene{"TV", scenes::kTV, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
