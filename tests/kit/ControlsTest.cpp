// What the controllers do to their tool buttons and offered tools, and the "next" arrow's arrival:
// the kit pieces every level scene plays its buttons and its end through.
#include <gtest/gtest.h>

#include "kit/ButtonEffect.h"
#include "kit/Controls.h"
#include "kit/KitFixture.h"
#include "kit/PingPongEffect.h"
#include "kit/SceneEnd.h"
#include "kit/Steps.h"
#include "kit/ToolButton.h"
#include "platform/HashTween.h"
#include "platform/Particles.h"

using namespace eng;
using kittest::KitFixture;

namespace {

// Puts a scene's tool buttons and its "next" arrow through the kit calls that drive them, on a
// headless engine whose frames the tests advance by hand. This component only owns the Steps that
// tapButton and bringNext run on, while offerButton and setButton need just the engine or the
// button. Each test builds its objects switched off, makes the call, checks what changes at once,
// then runs frames for what takes time.
class Controller : public Component {
  ENG_COMPONENT(Controller)
 public:
  kit::Steps steps{*this};
};
ENG_REFLECT(Controller) {}

struct ControlsTest : KitFixture {
  Controller& c = e.createObject("controller").addComponent<Controller>();

  // The button starts disabled, so a test that finds it enabled knows the call under test did it.
  // The collider comes from box() and stays enabled.
  GameObject& button(const std::string& name) {
    GameObject& b = box(name, {0, 0, 0});
    sprite(b);
    b.addComponent<ToolButton>().setEnabled(false);
    return b;
  }
};

TEST_F(ControlsTest, AnOfferedButtonWobblesUntilItsTapSpendsItHalfSeenWithItsBurst) {
  GameObject& b = button("btn1");
  auto& hit = e.createObject("hit1").addComponent<ParticleSystem>();
  kit::offerButton(e, "btn1");
  EXPECT_TRUE(b.getComponent<ToolButton>()->enabled());
  ASSERT_NE(b.getComponent<ButtonEffect>(), nullptr);
  // Ten frames let the added effect start its tween; the tween is counted by object, which is how
  // its end is seen below.
  frames(10);
  EXPECT_GT(e.hashTweens().count(b), 0) << "wobbling";

  kit::tapButton(c.steps, "btn1", "hit1");
  EXPECT_FALSE(b.getComponent<ToolButton>()->enabled());
  EXPECT_EQ(b.getComponent<ButtonEffect>(), nullptr);
  EXPECT_EQ(e.hashTweens().count(b), 0) << "the wobble stops where it is";
  EXPECT_TRUE(hit.isPlaying());
  // 0.8 s is 48 frames at 60 a second, by which time the fade has settled at half alpha.
  seconds(0.8f);
  EXPECT_FLOAT_EQ(alphaOf("btn1"), 0.5f);
}

TEST_F(ControlsTest, AButtonsColliderFollowsItOnlyWhenAskedAndAMissingButtonIsReported) {
  GameObject& b = button("plug");
  auto* collider = b.getComponent<BoxCollider>();
  kit::setButton(e, "plug", true);
  EXPECT_TRUE(b.getComponent<ToolButton>()->enabled());
  kit::setButton(e, "plug", false);
  EXPECT_TRUE(collider->enabled()) << "the collider stays unless asked";
  kit::setButton(e, "plug", false, kit::Collider::Too);
  EXPECT_FALSE(collider->enabled());

  // The lid has a collider but no ToolButton, so the call must log the missing part and still
  // carry on to the collider.
  GameObject& plain = box("lid", {3, 0, 0});
  kit::setButton(e, "lid", false, kit::Collider::Too);
  EXPECT_TRUE(e.log().contains("missing in the scene: ToolButton on \"lid\""));
  EXPECT_FALSE(plain.getComponent<BoxCollider>()->enabled()) << "the collider follows all the same";
}

TEST_F(ControlsTest, AButtonsArrowShowsWhileItTakesTapsAndGoesWithIt) {
  GameObject& b = button("plug");
  GameObject& arrow = spriteObject("arrow");
  kit::setButton(&b, true, &arrow, kit::Collider::Too);
  EXPECT_TRUE(b.getComponent<ToolButton>()->enabled());
  EXPECT_FLOAT_EQ(alphaOf("arrow"), 1.f);
  kit::setButton(&b, false, &arrow, kit::Collider::Too);
  EXPECT_FALSE(b.getComponent<ToolButton>()->enabled());
  EXPECT_FALSE(b.getComponent<BoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(alphaOf("arrow"), 0.f);
}

TEST_F(ControlsTest, TheNextArrowTakesTapsAtOnceSlidesToItsRestAndNudgesThereThenItsArrivalRuns) {
  GameObject& next = spriteObject("next");
  next.transform.localPosition = {7.f, -1.6f, 1.f};
  // The effect is made from its registered name, so the cast holds only while that name stands for
  // a PingPongEffect. It is switched off here so that only the arrival can switch it on.
  auto& nudge = static_cast<kit::PingPongEffect&>(next.addComponent(*e.registry().find("LeftArrowEffect")));
  nudge.setEnabled(false);
  auto& tap = next.addComponent<ToolButton>();
  tap.setEnabled(false);
  int arrived = 0;
  Vec3 arrivedAt{0.f};
  kit::bringNext(c.steps, {.delay = 0.3f, .rest = {3.f, -1.2f, 1.f}}, [&] {
    ++arrived;
    // The position is copied inside the callback, which shows that the arrow is already at its
    // rest when the callback runs.
    arrivedAt = next.transform.localPosition;
  });
  EXPECT_TRUE(tap.enabled()) << "the finished level's arrow takes taps on its way in";
  // With the 0.3 s delay, the arrow is still sliding at 0.9 s and has arrived by 1.1 s, so these
  // two waits bracket the arrival.
  seconds(0.9f);
  EXPECT_LT(next.transform.localPosition.x, 7.f) << "on its way";
  EXPECT_FALSE(nudge.enabled());
  EXPECT_EQ(arrived, 0);
  seconds(0.2f);
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(nudge.enabled());
  EXPECT_EQ(arrivedAt, Vec3(3.f, -1.2f, 1.f));
}

}  // namespace
