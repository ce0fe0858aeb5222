// The cue effects (wobble, nudge) and the decorative effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/BlinkEffect.h"
#include "kit/ButtonEffect.h"
#include "kit/Eye.h"
#include "kit/ImageFadeInOut.h"
#include "kit/KitFixture.h"
#include "kit/PingPongEffect.h"
#include "kit/SharedMaterial.h"
#include "kit/bgScrollling.h"
#include "platform/HashTween.h"
#include "platform/Particles.h"

using namespace eng;
using kittest::KitFixture;

namespace {

// Rotation about z in (-180, 180].
float signedZ(const GameObject& o) {
  const float z = o.transform.localEulerAngles().z;
  // Euler angles come back as 0 to 360, so a tilt of -5 reads as 355; subtracting 360 restores the
  // sign. Exactly 180 stays 180.
  return z > 180.f ? z - 360.f : z;
}

struct EffectsTest : KitFixture {
  // Builds the object as a scene would, with position and sprite in place before the effect is
  // added. The type must be a registered name, because the result of find is dereferenced
  // unchecked.
  GameObject& with(const std::string& type, Vec3 at = {0, 0, 0}) {
    GameObject& o = e.createObject("fx-" + type);
    o.transform.localPosition = at;
    sprite(o);
    o.addComponent(*e.registry().find(type));
    return o;
  }
};

TEST_F(EffectsTest, ButtonWobbleSwingsBetweenPlusAndMinusFiveAndStopsWhereItIs) {
  GameObject& b = with("ButtonEffect");
  // The wobble starts in this frame; the extremes are sampled only afterwards.
  frames(1);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    lo = std::min(lo, signedZ(b));
    hi = std::max(hi, signedZ(b));
  }
  // The tolerance allows for frames that fall beside the turning points rather than exactly on
  // them.
  EXPECT_NEAR(lo, -5.f, 0.8f);
  EXPECT_NEAR(hi, 5.f, 0.8f);
  frames(8);
  const float at = signedZ(b);
  // At an end of the swing a stopped wobble and a running one are harder to tell apart, so the
  // moment of stopping must lie clearly between them.
  ASSERT_GT(std::abs(std::abs(at) - 5.f), 0.5f) << "pick a moment between the ends";
  e.hashTweens().stop(b);
  frames(30);
  EXPECT_FLOAT_EQ(signedZ(b), at) << "a stopped wobble keeps its angle";
}

TEST_F(EffectsTest, ButtonWobbleFirstTiltsByFiveAboutItsOwnZ) {
  GameObject& b = with("ButtonEffect");
  // Turned before the effect's first frame, so the tilt has to add to the existing angle: 30 + 5 =
  // 35, not 5.
  b.transform.localRotation = quatFromEuler({0, 0, 30});
  frames(1);
  // Stops the swing straight away, leaving only the first tilt to measure.
  e.hashTweens().stop(b);
  EXPECT_NEAR(signedZ(b), 35.f, 1.f);
}

TEST_F(EffectsTest, NextArrowNudgesRightByAFifthAndBack) {
  GameObject& a = with("LeftArrowEffect", {1, 2, 0.5f});
  seconds(0.5f);  // the nudge starts in the first of these frames
  EXPECT_NEAR(a.transform.position().x, 1.2f, 0.01f);
  EXPECT_NEAR(a.transform.position().y, 2.f, 1e-4f);
  // The object was placed at z = 0.5; the nudge also brings it to z = 0.
  EXPECT_NEAR(a.transform.position().z, 0.f, 1e-4f);
  seconds(0.5f);
  EXPECT_NEAR(a.transform.position().x, 1.f, 0.01f);
}

TEST_F(EffectsTest, PulsesReachTheirTargetAtHalfTimeAndComeBack) {
  struct Case {
    const char* type;
    float half;  // seconds to the target
    Vec3 scale;  // at the target, or
    float dy;    // the bob
  };
  // Each row uses either the scale or the bob: the scaling effects keep dy at 0, and
  // DownArrowEffect keeps its scale at 1.
  const Case cases[] = {
      {"ArrowEffect", 0.2f, {0.98f, 1, 1}, 0},
      {"Arrw", 0.3f, {0.9f, 0.9f, 1}, 0},
      {"ScaleBtnEffect", 0.5f, {1.1f, 1.1f, 1}, 0},
      {"DownArrowEffect", 0.5f, {1, 1, 1}, -0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Starting at y = 1, the bob of -0.2 should reach 0.8 at half time.
    GameObject& o = with(c.type, {0, 1, 0});
    seconds(c.half);  // the effect starts in the first of these frames
    EXPECT_NEAR(o.transform.localScale.x, c.scale.x, 0.01f);
    EXPECT_NEAR(o.transform.localScale.y, c.scale.y, 0.01f);
    EXPECT_NEAR(o.transform.position().y, 1.f + c.dy, 0.01f);
    seconds(c.half);
    EXPECT_NEAR(o.transform.localScale.x, 1.f, 0.01f);
    EXPECT_NEAR(o.transform.position().y, 1.f, 0.01f);
    // Removed before the next row, so only one pulse is alive at a time.
    e.destroy(o);
  }
}

TEST_F(EffectsTest, SpinnersTurnClockwiseAtTheirSpeedPastAFullTurn) {
  GameObject& loop = with("LoopRotate");
  GameObject& slow = with("Rotation");
  frames(1);
  seconds(1);
  // LoopRotate turns 45 degrees a second. Rotation turns 20, counted from a tilt of 5, which gives
  // -15 after one second.
  EXPECT_NEAR(signedZ(loop), -45.f, 1.5f);
  EXPECT_NEAR(signedZ(slow), 5.f - 20.f, 1.f);
  // Eight seconds in all: 8 x 45 = 360 reads as 0 again, and 5 - 8 x 20 = -155 for the slower one.
  seconds(7);  // 360 degrees of LoopRotate: it keeps going instead of stopping at a wrapped angle
  EXPECT_NEAR(signedZ(loop), 0.f, 1.5f);
  EXPECT_NEAR(signedZ(slow), 5.f - 160.f, 1.f);
  seconds(1);
  EXPECT_NEAR(signedZ(loop), -45.f, 1.5f);
}

TEST_F(EffectsTest, BlinkShowsAndHidesAtIntervalsOfAtMostASecond) {
  GameObject& b = with("BlinkEffect");
  auto* s = b.getComponent<SpriteRenderer>();
  int changes = 0, sinceChange = 0, longest = 0;
  // Matches no real alpha, so the first frame sets the starting state without being counted as a
  // change.
  float last = -1;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    const float a = s->color.a;
    ASSERT_TRUE(a == 0.f || a == 1.f);
    if (a != last) {
      if (last >= 0) ++changes;
      longest = std::max(longest, sinceChange);
      sinceChange = 0;
      last = a;
    } else {
      ++sinceChange;
    }
  }
  EXPECT_GT(changes, 10);
  // One second is 60 frames at this rate; the extra frame allows for a wait that ends between two
  // frames.
  EXPECT_LE(longest, 61) << "no wait is longer than one second";
  const float w = b.getComponent<BlinkEffect>()->time;
  EXPECT_TRUE(w >= 0.f && w <= 1.f);
}

TEST_F(EffectsTest, EyeLeansAtMostATenthTowardsTheFinger) {
  GameObject& eye = with("Eye", {1, 1, 0});
  frames(1);
  // The third finger is only 0.03 from the eye's centre, so just the upper limit is checked for
  // it. The others are far enough away to demand a full lean of 0.1 in their direction.
  const Vec2 fingers[] = {{4, 3}, {-4, -3}, {1.03f, 1}, {1, -3}};
  for (Vec2 f : fingers) {
    SCOPED_TRACE(testing::Message() << f.x << ", " << f.y);
    hold(f, 3);
    const Vec3 lean = eye.transform.localPosition - Vec3(1, 1, 0);
    EXPECT_LE(glm::length(lean), 0.1f + 1e-5f);
    if (glm::length(f - Vec2(1, 1)) > 0.5f) {
      EXPECT_NEAR(glm::length(lean), 0.1f, 1e-4f);
      EXPECT_GT(glm::dot(Vec2(lean), f - Vec2(1, 1)), 0.f) << "towards the finger";
    }
  }
  // The rest position must stay as recorded. If it followed the leaning eye, the leans would add
  // up from frame to frame.
  EXPECT_EQ(eye.getComponent<Eye>()->lensOriginalPlace, Vec3(1, 1, 0));
}

TEST_F(EffectsTest, FadesRunAboutOneSecondAndEndAtTheLastAlphaNotAboveOne) {
  for (const char* type : {"ImageFadeInOut", "ImageFadeOut"}) {
    SCOPED_TRACE(type);
    GameObject& o = e.createObject(type);
    auto& s = sprite(o);
    // The cast relies on both registered types being an ImageFadeInOut or derived from it.
    auto& fade = static_cast<ImageFadeInOut&>(o.addComponent(*e.registry().find(type)));
    // Set before the first frame, in which the fade already writes alpha 0 to this sprite.
    fade.img = &s;
    frames(1);
    EXPECT_EQ(s.color.a, 0.f);
    // Half a second at 60 frames a second, hence an alpha near 0.5.
    frames(30);
    EXPECT_NEAR(s.color.a, 0.5f, 0.02f);
    // Takes the total past one second. The last step may land slightly below 1, so 0.98 is
    // accepted, but the alpha must not overshoot.
    frames(40);
    EXPECT_LE(s.color.a, 1.f);
    EXPECT_GE(s.color.a, 0.98f);
    EXPECT_EQ(e.scheduler().running(fade), 0);
    EXPECT_EQ(s.color, Color(1, 1, 1, s.color.a)) << "white";
  }
}

TEST_F(EffectsTest, ScrollingBackgroundMovesItsSharedTextureAndRestoresItWhenDisabled) {
  const std::string tex = "test/scroll-bg";
  // A non-zero offset set beforehand shows that disabling restores the saved value and does not
  // simply reset to zero.
  kit::SharedMaterial::setOffset(tex, {0.3f, 0.1f});
  // Both particle systems exist before the scroller's first frame, after which they must be
  // emitting at sorting order 50.
  auto& collision = e.createObject("collision").addComponent<ParticleSystem>();
  auto& partical1 = e.createObject("partical1").addComponent<ParticleSystem>();
  GameObject& bg = e.createObject("bg");
  sprite(bg).sprite = tex;
  auto& scroll = bg.addComponent<bgScrollling>();
  scroll.speed = 0.25f;
  frames(1);
  EXPECT_EQ(scroll.savedOffset, Vec2(0.3f, 0.1f));
  EXPECT_TRUE(collision.isEmitting() && partical1.isEmitting());
  EXPECT_EQ(collision.sortingOrder, 50);
  EXPECT_EQ(partical1.sortingOrder, 50);
  seconds(5);
  // The offset comes from the engine clock times the speed, wrapped to below 1, and not from the
  // saved 0.3. At about 5.02 seconds, 5.02 x 0.25 = 1.25 wraps to 0.25.
  const double t = e.time().time;
  const float expected = static_cast<float>(std::fmod(t * 0.25, 1.0));
  EXPECT_NEAR(kit::SharedMaterial::offset(tex).x, expected, 1e-3f);
  EXPECT_EQ(kit::SharedMaterial::offset(tex).y, 0.f);
  // rfind with position 0 tests for a prefix, so the number that follows is left open.
  EXPECT_EQ(e.log().lines().back().text.rfind("X1 :", 0), 0u);
  // The offset is read right after this call with no frame between, so disabling has to restore it
  // immediately.
  scroll.setEnabled(false);
  EXPECT_EQ(kit::SharedMaterial::offset(tex), Vec2(0.3f, 0.1f));
}

TEST_F(EffectsTest, ScrollScriptMovesAlongItsOwnAxes) {
  GameObject& plain = with("ScrollScript", {0, 0, 0});
  GameObject& turned = with("ScrollScript", {0, 0, 0});
  // A quarter turn makes the object's own -x point along the world's -y, so the same 3 units a
  // second show up in y.
  turned.transform.localRotation = quatFromEuler({0, 0, 90});
  frames(1);
  // Measured after the first frame, so exactly one second of motion is compared.
  const Vec3 p0 = plain.transform.position(), t0 = turned.transform.position();
  seconds(1);
  EXPECT_NEAR(plain.transform.position().x - p0.x, -3.f, 1e-3f);
  EXPECT_NEAR(plain.transform.position().y - p0.y, 0.f, 1e-3f);
  EXPECT_NEAR(turned.transform.position().x - t0.x, 0.f, 1e-3f);
  EXPECT_NEAR(turned.transform.position().y - t0.y, -3.f, 1e-3f);
}

}  // namespace
