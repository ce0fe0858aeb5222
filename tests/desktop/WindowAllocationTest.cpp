// A steady window frame allocates nothing: the cleaning scene in a window on a private Xvfb, waiting
// for the finger and with the towel being rubbed, each frame its input, the engine's frame and the
// drawing (draw list, image handles, texts). Without Xvfb the test skips.
#ifdef REPAIRSHOP_HAS_DESKTOP
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "desktop/XServer.h"
#include "platform/Backend.h"
#include "platform/Sprite.h"
#include "platform/sdl/Desktop.h"
#include "support/Allocations.h"
#include "support/CleaningRoad.h"

namespace {

struct WindowAllocations : ::testing::Test {
  testing_support::XServer* x = &testing_support::sharedXServer();
  test::TestGame game;
  std::unique_ptr<eng::Backend> window;

  void SetUp() override {
    if (!x->ok()) GTEST_SKIP() << x->why();
    if (!test::allocationsCounted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    ASSERT_TRUE(test::startTabletCleaning(game));
    window = eng::makeDesktopBackend(game.engine(), {1200, 800, false});
    ASSERT_TRUE(window);
  }
  void TearDown() override { window.reset(); }

  // The mouse at a world point, as the window's events bring it (the 3:2 window shows the view whole).
  void mouse(Uint32 type, eng::Vec3 world) {
    eng::Engine& e = game.engine();
    const eng::Vec2 view = e.camera().worldToScreen(world, e.screen());
    SDL_Event ev{};
    ev.type = type;
    const int x = static_cast<int>(std::lround(view.x)), y = static_cast<int>(std::lround(e.screen().height - view.y));
    if (type == SDL_MOUSEMOTION) {
      ev.motion.x = x, ev.motion.y = y;
    } else {
      ev.button.button = SDL_BUTTON_LEFT, ev.button.x = x, ev.button.y = y;
    }
    SDL_PushEvent(&ev);
  }
  // Window frames with the mouse at `world` (+ a small circle when rubbing), counting allocations.
  long countFrames(int n, eng::Vec3 world, float radius) {
    eng::Engine& e = game.engine();
    long counted = 0;
    for (int i = 0; i < n; ++i) {
      const float a = static_cast<float>(i) * 0.7f;
      mouse(SDL_MOUSEMOTION, world + eng::Vec3(std::cos(a), std::sin(a), 0.f) * radius);
      test::CountAllocations count;
      if (!window->pollInput(e)) break;
      e.frame(1.f / 60);
      window->present(e);
      counted += count.made();
    }
    return counted;
  }
};

TEST_F(WindowAllocations, ASteadyFrameAllocatesNothing) {
  game.wait(1.3);                           // the buttons are in
  countFrames(30, {0.f, 3.f, 0.f}, 0.f);    // every image and caption loaded
  EXPECT_EQ(countFrames(60, {0.f, 3.f, 0.f}, 0.f), 0) << "waiting for the finger";

  ASSERT_TRUE(test::sprayAndBringTheSecondTowel(game));
  eng::GameObject* splash = game->find("splash1");
  ASSERT_TRUE(splash);
  const eng::Vec3 spot = splash->transform.position();
  // The mouse takes the towel and carries it onto the splash.
  const eng::Vec3 towel = game.at("item2");
  mouse(SDL_MOUSEMOTION, towel);
  mouse(SDL_MOUSEBUTTONDOWN, towel);
  countFrames(2, towel, 0.f);
  countFrames(30, spot, 0.f);
  countFrames(30, spot, 0.25f);  // the scrub loop starts, the towel's images load
  const float before = splash->getComponent<eng::SpriteRenderer>()->color.a;
  EXPECT_EQ(countFrames(60, spot, 0.25f), 0) << "rubbing the towel";
  EXPECT_LT(splash->getComponent<eng::SpriteRenderer>()->color.a, before) << "the frames measured did rub";
}

}  // namespace
#endif
