// The in-scene loading overlay, on a scene of its own: the bar grows by the frame time from the
// left, the overlay ends once the bar is wider than 3.77, and it ends exactly once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "screens/LoadingOverlay.h"
#include "screens/ScreensFixture.h"

using namespace screenstest;
using nlohmann::json;

namespace {

// A controller that runs the overlay the way the scene controllers do.
class OverlayUser : public eng::Component {
  ENG_COMPONENT(OverlayUser)
 public:
  eng::GameObject* LoadingScene = nullptr;
  bool barProgress = false;
  int ends = 0;
  // step() returns true on the frame the overlay ends, so ends counts the endings. It also clears
  // barProgress itself, as nothing here does.
  void update() override {
    if (screens::LoadingOverlay::step(engine(), barProgress, LoadingScene)) ++ends;
  }
};
// The reflected names let the scene JSON in build() fill these fields; the string "overlay" there
// becomes a pointer to the object of that name.
ENG_REFLECT(OverlayUser) {
  r.field("LoadingScene", &OverlayUser::LoadingScene);
  r.field("barProgress", &OverlayUser::barProgress);
}

struct LoadingOverlayTest : ::testing::Test {
  // run has to be declared before e, since members are initialised in this order and e refers to
  // the engine inside run.
  Launch run;
  eng::Engine& e = run.e();
  OverlayUser* user = nullptr;
  eng::SpriteRenderer* bar = nullptr;

  // Puts the bar's left end at -1.9 whatever its width: 0.77 gives a centre of -1.515, and -1.515
  // - 0.385 = -1.9. The component type is registered before the scene that names it is entered.
  void build(float width, bool progress) {
    e.registry().add<OverlayUser>();
    const json scene = {
        {"objects",
         {{{"name", "user"},
           {"components", {{{"type", "OverlayUser"}, {"LoadingScene", "overlay"}, {"barProgress", progress}}}}},
          {{"name", "overlay"},
           {"children",
            {{{"name", "bar"},
              {"position", {-1.9f + width / 2, 0, 0}},
              {"sprite", {{"sprite", "ui/bar_fill"}, {"drawMode", "sliced"}, {"size", {width, 0.26f}}}}}}}}}}};
    std::string error;
    ASSERT_TRUE(e.enterSceneJson(scene, "overlay test", -1, &error)) << error;
    user = run.find("user")->getComponent<OverlayUser>();
    bar = run.find("bar")->getComponent<eng::SpriteRenderer>();
  }
  float leftEnd() const { return bar->transform().localPosition.x - bar->size.x / 2; }
};

TEST_F(LoadingOverlayTest, BarGrowsFromTheLeftByTheFrameTimeUntilItPasses377ThenTheOverlayEndsOnce) {
  build(0.77f, true);
  // Sixty frames of 1/60 s add one second's worth of width: 0.77 + 1 = 1.77.
  run.frames(60);
  EXPECT_NEAR(bar->size.x, 1.77f, 1e-3f);
  EXPECT_FLOAT_EQ(bar->size.y, 0.26f);
  EXPECT_NEAR(leftEnd(), -1.9f, 1e-4f);
  EXPECT_TRUE(run.active("overlay"));
  EXPECT_EQ(e.log().count("in update"), 60);

  run.frames(120);  // three seconds in all: 0.77 + 3 is not yet past 3.77 in float steps
  EXPECT_EQ(user->ends, 0);
  run.seconds(0.1);
  EXPECT_EQ(user->ends, 1);
  EXPECT_FALSE(user->barProgress);
  EXPECT_FALSE(run.active("overlay"));
  EXPECT_GT(bar->size.x, screens::LoadingOverlay::kEndWidth);
  EXPECT_EQ(e.log().count("scene loaded"), 1);

  const int updates = e.log().count("in update");
  run.seconds(1);
  EXPECT_EQ(user->ends, 1);
  EXPECT_EQ(e.log().count("in update"), updates);
  EXPECT_EQ(e.log().count("scene loaded"), 1);
}

TEST_F(LoadingOverlayTest, BarStartingWiderThanTheLimitEndsOnTheFirstFrame) {
  build(3.8f, true);
  run.frames(1);
  EXPECT_EQ(user->ends, 1);
  EXPECT_FALSE(run.active("overlay"));
  EXPECT_EQ(e.log().count("in update"), 1);
  // The width is untouched, so the frame that ends the overlay adds no growth.
  EXPECT_FLOAT_EQ(bar->size.x, 3.8f);
}

TEST_F(LoadingOverlayTest, WithoutBarProgressTheOverlayNeverRuns) {
  build(0.77f, false);
  // Longer than the 3 s or so a bar of 0.77 needs to finish, so an overlay that ran would have
  // ended by now.
  run.seconds(5);
  EXPECT_EQ(user->ends, 0);
  EXPECT_FALSE(e.log().contains("in update"));
  EXPECT_FLOAT_EQ(bar->size.x, 0.77f);
  EXPECT_TRUE(run.active("overlay"));
}

}  // namespace
