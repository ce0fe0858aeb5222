// What every repair scene does the same way as it opens and on every frame: the 1.5 view, and the
// screen held in landscape whatever turned it meanwhile.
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
};

void PrintTo(const RepairScene& r, std::ostream* os) { *os << r.name; }

class EveryRepairScene : public test::LevelScene, public ::testing::WithParamInterface<RepairScene> {};

TEST_P(EveryRepairScene, OpensInTheGameViewAndHoldsLandscapeOnEveryFrame) {
  enter(GetParam().scene, GetParam().device, 3);
  EXPECT_FLOAT_EQ(game->camera().aspect, 1.5f);
  for (int turn = 0; turn < 3; ++turn) {
    game->services().orientation = eng::ScreenOrientation::Portrait;
    game.wait(0.5);
    EXPECT_EQ(game->services().orientation, eng::ScreenOrientation::LandscapeLeft) << "after turn " << turn;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryRepairScene,
                         ::testing::Values(RepairScene{"Cleaning", scenes::kCleaning, 1},
                                           RepairScene{"Screen", scenes::kScreen, 1},
                                           RepairScene{"Chips", scenes::kChips, 2},
                                           RepairScene{"Battery", scenes::kBattery, 2},
                                           RepairScene{"BrokenScreen", scenes::kBrokenScreen, 1},
                                           RepairScene{"Protector", scenes::kProtector, 2},
                                           RepairScene{"Camera", scenes::kCamera, 0},
                                           RepairScene{"Fridge", scenes::kFridge, 0},
                                           RepairScene{"TV", scenes::kTV, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
