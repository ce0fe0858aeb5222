// A steady frame of the cleaning scene allocates nothing: the towel being rubbed (drag, wipe step,
// scrub loop, the scene's idle effects, physics steps) and the scene waiting for the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Sprite.h"
#include "support/Allocations.h"
#include "support/CleaningRoad.h"
#include "support/Player.h"

namespace {

struct CleaningAllocations : ::testing::Test {
  test::TestGame game;
  void SetUp() override { ASSERT_TRUE(test::startTabletCleaning(game)); }
  // Frames with the finger at `world` (+ a small circle when rubbing), counting allocations.
  long countFrames(int n, eng::Vec3 world, bool down, float radius) {
    eng::Engine& e = game.engine();
    long counted = 0;
    for (int i = 0; i < n; ++i) {
      const float a = static_cast<float>(i) * 0.7f;
      const eng::Vec3 at = world + eng::Vec3(std::cos(a), std::sin(a), 0.f) * radius;
      e.input().setPointer(e.camera().worldToScreen(at, e.screen()), down);
      test::CountAllocations count;
      e.frame(1.f / 60);
      counted += count.made();
    }
    return counted;
  }
};

TEST_F(CleaningAllocations, ASteadyFrameAllocatesNothing) {
  if (!test::allocationsCounted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  {
    test::CountAllocations count;
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(count.made(), 1) << "the counter sees allocations";
  }
  game.wait(1.3);  // the buttons are in
  EXPECT_EQ(countFrames(60, {0.f, 3.f, 0.f}, false, 0.f), 0) << "waiting for the finger";

  // Spray both splashes, wipe the first, then carry the second towel onto it and rub.
  ASSERT_TRUE(test::sprayAndBringTheSecondTowel(game));
  ASSERT_TRUE(game.press("item2"));
  ASSERT_TRUE(game.move("splash1"));
  eng::GameObject* splash = game->find("splash1");
  ASSERT_TRUE(splash);
  const eng::Vec3 spot = splash->transform.position();
  countFrames(10, spot, true, 0.25f);  // the scrub loop starts, lookups are made once
  const float before = splash->getComponent<eng::SpriteRenderer>()->color.a;
  EXPECT_EQ(countFrames(60, spot, true, 0.25f), 0) << "rubbing the towel";
  EXPECT_LT(splash->getComponent<eng::SpriteRenderer>()->color.a, before) << "the frames measured did rub";
}

}  // namespace
