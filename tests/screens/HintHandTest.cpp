// The hint hand for a stuck player: in the first step of every repair scene, after 6 seconds with no
// touch it shows the gesture that the step waits for (on the button or the tool it points at); a touch
// hides it and the 6 seconds start again; it never shows under the "Leave this repair?" box; and its
// timing is the same at 30, 60 and 144 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/SceneList.h"
#include "kit/DragBase.h"
#include "kit/ToolButton.h"
#include "screens/HintHand.h"
#include "support/LevelScene.h"

namespace {

struct RepairScene {
  const char* name;
  int index;
  int device;
  int fps = 60;
};

void PrintTo(const RepairScene& s, std::ostream* os) { *os << s.name; }

class HintHandTest : public test::LevelScene, public ::testing::WithParamInterface<RepairScene> {
 protected:
  void SetUp() override {
    game.setFps(GetParam().fps);
    enter(GetParam().index, GetParam().device, 3);
  }
  bool shown() {
    eng::GameObject* h = game->findIncludingInactive(HintHand::kHand);
    return h && h->activeInHierarchy();
  }
  // Seconds of play until the hand shows (at most `limit`).
  double untilShown(double limit) {
    double t = 0;
    while (!shown() && t < limit) {
      game.frames(1);
      t += game.frameSeconds();
    }
    return t;
  }
  // What the fingertip is on: a tool button or a tool that can be carried.
  std::string pointedAt() {
    const eng::Vec3 hand = at(HintHand::kHand);
    const eng::Vec2 tip(hand.x - 0.28f * obj(HintHand::kHand).transform.localScale.x,
                        hand.y + 0.32f * obj(HintHand::kHand).transform.localScale.y);
    for (eng::GameObject* o : game->allObjects()) {
      if (!o->activeInHierarchy()) continue;
      auto* b = o->getComponent<ToolButton>();
      auto* d = o->getComponent<kit::DragBase>();
      if (!(b && b->isActiveAndEnabled()) && !(d && d->isActiveAndEnabled())) continue;
      const eng::Vec3 p = o->transform.position();
      if (std::abs(p.x - tip.x) < 0.7f && std::abs(p.y - tip.y) < 0.7f) return o->name;
    }
    return "";
  }
};

TEST_P(HintHandTest, ShowsTheFirstStepsGestureAfterSixIdleSecondsAndATouchHidesIt) {
  const double first = untilShown(15) + game.frameSeconds();  // enter() ran the first frame
  ASSERT_TRUE(shown()) << "no hint within 15 s";
  EXPECT_GE(first, HintHand::kIdleSeconds - 1e-3) << "not before 6 idle seconds";
  EXPECT_NE(pointedAt(), "") << "the hand points at the button or the tool the step waits for";

  // A touch where nothing is: the hand goes, and the 6 seconds start again once the finger lifts.
  ASSERT_TRUE(game.press(eng::Vec2(-4.6f, 3.1f)));
  EXPECT_FALSE(shown());
  ASSERT_TRUE(game.release());
  const double again = untilShown(8);
  EXPECT_TRUE(shown());
  EXPECT_NEAR(again, HintHand::kIdleSeconds, 2.0 / GetParam().fps);

  // Under the leave box it never shows.
  ASSERT_TRUE(game.back());
  game.frames(1);
  EXPECT_FALSE(shown());
  game.wait(8);
  EXPECT_FALSE(shown());
  ASSERT_TRUE(game.tap("leaveNo"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRepairScene, HintHandTest,
    ::testing::Values(RepairScene{"Cleaning", scenes::kCleaning, 1}, RepairScene{"Screen", scenes::kScreen, 1},
                      RepairScene{"Chips", scenes::kChips, 2}, RepairScene{"Battery", scenes::kBattery, 2},
                      RepairScene{"Broken", scenes::kBrokenScreen, 2}, RepairScene{"Camera", scenes::kCamera, 5},
                      RepairScene{"Fridge", scenes::kFridge, 4}, RepairScene{"TV", scenes::kTV, 3},
                      RepairScene{"Protector", scenes::kProtector, 2},
                      RepairScene{"CleaningAt30", scenes::kCleaning, 1, 30},
                      RepairScene{"TVAt144", scenes::kTV, 3, 144}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
