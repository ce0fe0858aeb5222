/*
 * Checks the tweens of an engine by stepping it in fixed frames of 1/60 s and comparing
 * transforms, completion counts and the number of live tweens. Durations therefore translate into
 * exact frame counts, and many tests stop one frame before an expected event and then step over
 * it. The fixture holds one engine, its tween list and a ready object, while two small components
 * serve as targets for completions called by pointer or by name. The lifetime tests depend on the
 * order in which tweens were added, since a completion can destroy objects whose tweens run
 * earlier or later in the same frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/HashTween.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Quat;
using eng::Tween;
using eng::Vec3;

// A step that a tween completion reaches, directly or by name.
class TweenStep : public eng::Component {
  ENG_COMPONENT(TweenStep)
 public:
  int calls = 0;
  void done() { ++calls; }
};
ENG_REFLECT(TweenStep) { r.method("done", &TweenStep::done); }

// Destroys another object when its step is called (by a hash tween completion here).
class Destroyer : public eng::Component {
  ENG_COMPONENT(Destroyer)
 public:
  // Not owned, and dereferenced without a check, so it must be set before destroyIt can be called.
  GameObject* victim = nullptr;
  void destroyIt() { engine().destroy(*victim); }
};
ENG_REFLECT(Destroyer) { r.method("destroyIt", &Destroyer::destroyIt); }

class TweenTest : public ::testing::Test {
 protected:
  // The engine has to stay the first member: tweens and obj below are references obtained from it
  // during construction.
  eng::Engine engine{{}};
  eng::Tweens& tweens = engine.tweens();
  GameObject& obj = engine.createObject("obj");

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.f / 60);
  }
  // Rounds to the nearest whole frame, so that a float product just under an integer does not lose
  // one; 0.35 s gives 21 frames.
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }
  float x() const { return obj.transform.localPosition.x; }
};

// Compares each component within a tolerance, for values that pick up rounding error on their way
// through quaternions or parent transforms.
void expectVec(Vec3 got, Vec3 want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

// ---- Kinds ---------------------------------------------------------------------------------------

TEST_F(TweenTest, EveryKindEndsExactlyOnItsTarget) {
  // start returns the tween itself so that the loop can attach its own completion counter to
  // whichever kind is under test.
  struct Case {
    const char* name;
    std::function<Tween&(eng::Tweens&, GameObject&)> start;
    std::function<void(GameObject&)> check;
  };
  const Case cases[] = {
      {"move", [](auto& t, auto& o) -> Tween& { return t.move(o, {3, -2, 1}, 0.5f); },
       [](GameObject& o) { EXPECT_EQ(o.transform.position(), Vec3(3, -2, 1)); }},
      {"moveLocal", [](auto& t, auto& o) -> Tween& { return t.moveLocal(o, {-1.5f, 0.25f, 2}, 0.5f).setEase(Ease::OutElastic); },
       [](GameObject& o) { EXPECT_EQ(o.transform.localPosition, Vec3(-1.5f, 0.25f, 2)); }},
      {"scale", [](auto& t, auto& o) -> Tween& { return t.scale(o, {0.9f, 0.9f, 1}, 0.5f).setEase(Ease::InOutBack); },
       [](GameObject& o) { EXPECT_EQ(o.transform.localScale, Vec3(0.9f, 0.9f, 1)); }},
      {"rotate", [](auto& t, auto& o) -> Tween& { return t.rotate(o, {0, 0, -30}, 0.5f).setEase(Ease::Linear); },
       [](GameObject& o) { expectVec(o.transform.eulerAngles(), {0, 0, 330}, 1e-3f, "rotate"); }},
      {"rotateLocal", [](auto& t, auto& o) -> Tween& { return t.rotateLocal(o, {0, 0, 90}, 0.5f); },
       [](GameObject& o) { expectVec(o.transform.localEulerAngles(), {0, 0, 90}, 1e-3f, "rotateLocal"); }},
      {"jumpLocal", [](auto& t, auto& o) -> Tween& { return t.jumpLocal(o, {-2.71f, 0.77f, 1}, 1, 2, 0.5f).setEase(Ease::Linear); },
       [](GameObject& o) { EXPECT_EQ(o.transform.localPosition, Vec3(-2.71f, 0.77f, 1)); }},
      {"color", [](auto& t, auto& o) -> Tween& { return t.color(o, {1.55f, 1.7f, 1, 0.5f}, 0.5f); },
       [](GameObject& o) { EXPECT_EQ(o.getComponent<eng::SpriteRenderer>()->color, eng::Color(1.55f, 1.7f, 1, 0.5f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = engine.createObject(c.name);
    // A start away from the origin shows that the tween goes to its target rather than adding the
    // target to the start.
    o.transform.localPosition = {0.3f, 0.1f, 0};
    // The color case reads its result from this renderer; the other kinds leave it alone.
    o.addComponent<eng::SpriteRenderer>();
    int completions = 0;
    c.start(tweens, o).onComplete([&] { ++completions; });
    // 0.5 s is 30 frames, so after 29 the tween must still be running and the next frame must
    // finish it.
    frames(29);
    EXPECT_EQ(completions, 0);
    frames(1);
    c.check(o);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.count(o), 0);
    // Further frames must neither move the object off its target nor call the completion again.
    frames(10);
    c.check(o);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, WorldMoveAndRotateWorkUnderATransformedParent) {
  GameObject& parent = engine.createObject("parent");
  parent.transform.localPosition = {2, 1, 0};
  parent.transform.localScale = {2, 2, 1};
  parent.transform.setLocalEulerAngles({0, 0, 45});
  GameObject& child = engine.createObject("child", &parent.transform);
  tweens.move(child, {-1, 3, 0}, 0.5f);
  tweens.rotate(child, {0, 0, 10}, 0.5f);
  seconds(0.5f);
  expectVec(child.transform.position(), {-1, 3, 0}, 1e-5f, "world position");
  expectVec(child.transform.eulerAngles(), {0, 0, 10}, 1e-3f, "world angles");
  // The parent is turned by 45 degrees, so a world angle of 10 needs a local angle of 10 - 45 =
  // -35, which reads as 325.
  expectVec(child.transform.localEulerAngles(), {0, 0, 325}, 1e-3f, "local angles");
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheDelayEnds) {
  tweens.moveLocal(obj, {10, 0, 0}, 1).setDelay(0.5f).setEase(Ease::Linear);
  seconds(0.25f);
  EXPECT_EQ(x(), 0) << "nothing moves during the delay";
  // Moved in the middle of the delay: a tween that had stored its start value when it was created
  // would begin from 0 instead of 4.
  obj.transform.localPosition.x = 4;
  // This brings the total to 1 s: 0.5 s of delay and half of the 1 s move, so x = 4 + (10 - 4) *
  // 0.5 = 7.
  seconds(0.25f + 0.5f);
  EXPECT_NEAR(x(), 7, 1e-4) << "halfway from where the object was when the delay ended";
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tweens.moveLocal(obj, {1, 0, 0}, 1);
  seconds(0.5f);
  // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(x(), 0.75f, 1e-4);
}

TEST_F(TweenTest, RotateTurnsTheShortWayRound) {
  obj.transform.setLocalEulerAngles({0, 0, 170});
  tweens.rotateLocal(obj, {0, 0, -170}, 1).setEase(Ease::Linear);
  seconds(0.25f);
  // -170 is the same angle as 190, so the turn is 20 degrees and a quarter of it is 5: 170 + 5 =
  // 175. The end reads as 190 because the angles come back as positive values.
  EXPECT_NEAR(obj.transform.localEulerAngles().z, 175, 1e-3) << "20 degrees through 180, not 340 through 0";
  seconds(0.25f);
  EXPECT_NEAR(obj.transform.localEulerAngles().z, 180, 1e-3);
  seconds(0.5f);
  EXPECT_NEAR(obj.transform.localEulerAngles().z, 190, 1e-3);
}

TEST_F(TweenTest, RotateAddSpinsWholeTurnsAndEndsAtTheStartOrientation) {
  // A screwdriver tilted on screen spins three times about its own Y axis: on screen it narrows to
  // nothing and widens again six times; a screw spins three times about Z.
  struct Case {
    Vec3 add;
    Vec3 axis;   // local axis whose on-screen length is watched
    int flips;   // times that axis turns through the screen plane's normal
  };
  const Case cases[] = {{{0, 1080, 0}, {1, 0, 0}, 6}, {{0, 0, 1080}, {0, 1, 0}, 6}, {{0, -720, 0}, {1, 0, 0}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add.y + c.add.z);
    const Quat start = eng::quatFromEuler({0, 0, 30});
    obj.transform.localRotation = start;
    // Whole turns end where they began, so interpolating between the start and end orientations
    // would show no motion at all; the angle itself has to be animated. Over the 72 frames, 1080
    // degrees is 15 a frame and 720 is 10, so both spins land exactly on 90 degrees, where the
    // axis is edge-on.
    tweens.rotateAdd(obj, c.add, 1.2f).setEase(Ease::Linear);
    const Vec3 startAxis = start * c.axis;
    float narrowest = 1;
    int flips = 0;
    float lastDot = 1;
    for (int i = 0; i < 72; ++i) {
      frames(1);
      const Vec3 a = obj.transform.rotation() * c.axis;
      narrowest = std::min(narrowest, std::hypot(a.x, a.y));
      const float dot = glm::dot(a, startAxis);
      if (std::fabs(dot) < 1e-4f) continue;  // edge-on: the sign is noise
      // lastDot keeps the last clear sign, skipping edge-on frames. The sign changes twice in a
      // full turn, at 90 and 270 degrees, so three turns give 6 flips and two give 4.
      if ((dot < 0) != (lastDot < 0)) ++flips;
      lastDot = dot;
    }
    // A spin about Z stays in the screen plane, where the watched axis keeps its full length, so
    // only the Y spins can be seen edge-on.
    if (c.add.y != 0) {
      EXPECT_LT(narrowest, 1e-3f) << "seen edge-on mid-spin";
    }
    EXPECT_EQ(flips, c.flips);
    const Quat end = obj.transform.localRotation;
    // A quaternion and its negative describe the same orientation, so comparing components is
    // stricter than comparing angles: the sign must come back as well.
    EXPECT_FLOAT_EQ(end.w, start.w);
    EXPECT_FLOAT_EQ(end.x, start.x);
    EXPECT_FLOAT_EQ(end.y, start.y);
    EXPECT_FLOAT_EQ(end.z, start.z);
  }
}

TEST_F(TweenTest, JumpRisesByThePowerOnEveryArc) {
  // Two arcs share the 1 s, so each lasts 0.5 s. The peaks of 1.5 fall at 0.25 s and 0.75 s, with
  // a landing at 0.5 s, while x advances evenly: 2 * 0.25 = 0.5 at the first peak.
  tweens.jumpLocal(obj, {2, 0, 0}, 1.5f, 2, 1).setEase(Ease::Linear);
  const struct {
    float at;
    Vec3 pos;
  } samples[] = {{0.25f, {0.5f, 1.5f, 0}}, {0.5f, {1, 0, 0}}, {0.75f, {1.5f, 1.5f, 0}}, {1, {2, 0, 0}}};
  float last = 0;
  for (const auto& s : samples) {
    // Sample times are absolute, so only the gap since the previous sample is played.
    seconds(s.at - last);
    last = s.at;
    expectVec(obj.transform.localPosition, s.pos, 1e-4f, "at " + std::to_string(s.at));
  }
}

// ---- Loops ---------------------------------------------------------------------------------------

TEST_F(TweenTest, LoopTypesAndTheOneCompletionAfterTheLastLoop) {
  struct Case {
    LoopType type;
    int loops;
    float at0_6;  // x at 0.6 s (0.2 s into the second loop)
    float end;
  };
  // At 0.6 s the second 0.5 s loop is a fifth done: Restart is at 0.2, Yoyo is on its way back at
  // 0.8 and Incremental is at 1 + 0.2. An even number of Yoyo loops ends at the start value, an
  // odd number at the target, and Incremental ends at 3 * 1.
  const Case cases[] = {
      {LoopType::Restart, 3, 0.2f, 1}, {LoopType::Yoyo, 2, 0.8f, 0},        {LoopType::Yoyo, 3, 0.8f, 1},
      {LoopType::Incremental, 3, 1.2f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
    // The cases share one object, so each must begin at 0 again.
    obj.transform.localPosition = {0, 0, 0};
    int completions = 0;
    tweens.moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] {
      ++completions;
    });
    seconds(0.6f);
    EXPECT_NEAR(x(), c.at0_6, 1e-4);
    // A loop takes 30 frames and 36 have already run. This stops one frame before the end: for 3
    // loops, 90 - 36 - 1 = 53.
    frames(c.loops * 30 - 36 - 1);
    EXPECT_EQ(completions, 0) << "not before the last loop ends";
    frames(1);
    EXPECT_EQ(x(), c.end);
    EXPECT_EQ(completions, 1);
    seconds(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x(), c.end);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  GameObject& spinner = engine.createObject("tyre");
  int completions = 0;
  tweens.scale(obj, {0.9f, 0.9f, 1}, 0.5f).setDelay(0.1f).setLoops(-1).onComplete([&] { ++completions; });
  tweens.moveLocal(engine.createObject("yoyo"), {1, 0, 0}, 0.3f).setLoops(-1, LoopType::Yoyo).onComplete([&] {
    ++completions;
  });
  tweens.rotateAdd(spinner, {0, 0, -1080}, 2).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
  float smallest = 1;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    smallest = std::min(smallest, obj.transform.localScale.x);
    // Checked in every frame, because an error where one loop passes into the next could push the
    // scale outside its range for a single frame.
    ASSERT_GE(obj.transform.localScale.x, 0.9f - 1e-6f);
    ASSERT_LE(obj.transform.localScale.x, 1.f);
  }
  EXPECT_LT(smallest, 0.91f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.size(), 3u);
  // The incremental spin keeps going: 1080 degrees every 2 s, so a quarter second turns 135.
  const float before = spinner.transform.localEulerAngles().z;
  seconds(0.25f);
  // The spin is negative, so the earlier angle minus the later one is positive. wrapAngle removes
  // the jump of 360 that appears when the reading passes through 0.
  EXPECT_NEAR(eng::wrapAngle(before - spinner.transform.localEulerAngles().z), 135, 1e-2);
}

// ---- Per object: pause, restart, kill ------------------------------------------------------------

TEST_F(TweenTest, PauseFreezesEveryTweenOfTheObjectAndNoOther) {
  GameObject& other = engine.createObject("other");
  tweens.scale(obj, {0.5f, 0.5f, 1}, 1).setEase(Ease::Linear);
  Tween& move = tweens.moveLocal(obj, {1, 0, 0}, 1).setEase(Ease::Linear);
  tweens.moveLocal(other, {1, 0, 0}, 1).setEase(Ease::Linear);
  seconds(0.25f);
  tweens.pause(obj);
  // A paused tween stays in the list, as the count of 2 below confirms, so this reference is still
  // valid.
  EXPECT_FALSE(move.isPlaying());
  const Vec3 scale = obj.transform.localScale;
  const float otherX = other.transform.localPosition.x;
  seconds(0.5f);
  EXPECT_EQ(obj.transform.localScale, scale);
  EXPECT_NEAR(x(), 0.25f, 1e-4);
  // The other object's linear move covers 0.5 in the 0.5 s during which obj stands still.
  EXPECT_NEAR(other.transform.localPosition.x, otherX + 0.5f, 1e-4);
  EXPECT_EQ(tweens.count(obj), 2);
}

TEST_F(TweenTest, RestartRewindsToTheStartValuesAndWaitsTheDelayAgain) {
  // The idle pulse of a draggable tool: press pauses it, release restarts it.
  tweens.scale(obj, {0.9f, 0.9f, 1}, 0.5f).setDelay(0.1f).setLoops(-1);
  // 0.1 s of delay plus 0.25 s of scaling leaves the pulse partway, so that a rewind can be told
  // from a plain resume.
  seconds(0.35f);
  const float pressedAt = obj.transform.localScale.x;
  ASSERT_LT(pressedAt, 1.f);
  tweens.pause(obj);
  seconds(1);
  EXPECT_EQ(obj.transform.localScale.x, pressedAt);

  tweens.restart(obj);
  EXPECT_EQ(obj.transform.localScale, Vec3(1)) << "back at the start at once";
  // The delay lasts 6 frames: after 5 it is still running, and after 8 the pulse has been moving
  // for about 2.
  frames(5);
  EXPECT_EQ(obj.transform.localScale, Vec3(1)) << "the delay runs again";
  frames(3);
  EXPECT_LT(obj.transform.localScale.x, 1.f) << "and the pulse resumes";
}

TEST_F(TweenTest, RestartUndoesIncrementalProgressAndRestartsWaitingTweens) {
  tweens.moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
  GameObject& late = engine.createObject("late");
  tweens.moveLocal(late, {1, 0, 0}, 0.5f).setDelay(1).setEase(Ease::Linear);
  // 1.25 s is two and a half loops of +1, so x = 2.5. The late tween spends 1 s waiting and 0.25 s
  // moving, which is half of its way.
  seconds(1.25f);
  EXPECT_NEAR(x(), 2.5f, 1e-4);
  EXPECT_NEAR(late.transform.localPosition.x, 0.5f, 1e-4);
  tweens.restart(obj);
  tweens.restart(late);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(late.transform.localPosition.x, 0);
  seconds(0.25f);
  EXPECT_NEAR(x(), 0.5f, 1e-4);
  EXPECT_EQ(late.transform.localPosition.x, 0) << "waiting its whole delay again";
}

TEST_F(TweenTest, KillRemovesTheTweensWithoutTheirCompletion) {
  int completions = 0;
  tweens.moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] { ++completions; });
  tweens.scale(obj, {2, 2, 2}, 0.5f).onComplete([&] { ++completions; });
  seconds(0.25f);
  tweens.kill(obj);
  EXPECT_EQ(tweens.count(obj), 0);
  // Kill leaves the object where it is: it neither jumps to the target nor goes back to the start.
  const float stoppedAt = x();
  seconds(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(x(), stoppedAt);
  EXPECT_EQ(tweens.size(), 0u);
}

// ---- Lifetimes -----------------------------------------------------------------------------------

TEST_F(TweenTest, TweensDieWithTheirObject) {
  GameObject& parent = engine.createObject("parent");
  GameObject& child = engine.createObject("child", &parent.transform);
  int completions = 0;
  tweens.moveLocal(child, {1, 0, 0}, 0.5f).onComplete([&] { ++completions; });
  tweens.scale(parent, {2, 2, 2}, 0.5f).onComplete([&] { ++completions; });
  seconds(0.2f);
  // Destroying the parent takes the child with it, and the tweens of both leave the list at once,
  // before another frame runs.
  engine.destroy(parent);
  EXPECT_EQ(tweens.count(child), 0);
  EXPECT_EQ(tweens.size(), 0u);
  seconds(1);  // the memory is gone now: nothing may touch it (run under the sanitizer)
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AnObjectDestroyedAfterItsTweensRanIsForgottenAtTheEndOfTheFrame) {
  // Its tween already ran this frame (earlier in the list, or the destroyer is a hash tween
  // completion, which comes after the tween phase); the end of the frame must let go of it.
  GameObject& early = engine.createObject("early");
  GameObject& late = engine.createObject("late");
  GameObject& hashed = engine.createObject("hashed");
  hashed.addComponent<Destroyer>().victim = &late;
  int done = 0;
  tweens.moveLocal(early, {1, 0, 0}, 1).onComplete([&] { ++done; });
  tweens.moveLocal(late, {1, 0, 0}, 1).onComplete([&] { ++done; });
  // Completes at 0.25 s. The tween of early was added before this one, so it has already run in
  // the frame that destroys its object.
  tweens.moveLocal(obj, {1, 0, 0}, 0.25f).onComplete([&] { engine.destroy(early); });
  engine.hashTweens().moveTo(hashed, {{"x", 1}, {"time", 0.5}, {"oncomplete", "destroyIt"}});
  seconds(1.5f);  // both are freed after the frame that destroyed them (run under the sanitizer)
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenTest, ACompletionMayDestroyAnObjectWhoseTweensComeLater) {
  GameObject& victim = engine.createObject("victim");
  int victimDone = 0;
  // This tween was added first, so its completion runs before the victim's tweens, which are due
  // in the same frame: the move after 0.5 s, the color after 0.3 + 0.2 s. Neither may run on the
  // destroyed object.
  tweens.moveLocal(obj, {1, 0, 0}, 0.5f).onComplete([&] { engine.destroy(victim); });
  tweens.moveLocal(victim, {1, 0, 0}, 0.5f).onComplete([&] { ++victimDone; });
  tweens.color(victim, {1, 1, 1, 0}, 0.2f).setDelay(0.3f);
  seconds(1);
  EXPECT_EQ(victimDone, 0);
  EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenTest, ACompletionIsDroppedWhenItsOwnerIsRemoved) {
  GameObject& controller = engine.createObject("controller");
  auto& step = controller.addComponent<TweenStep>();
  auto& other = controller.addComponent<TweenStep>();
  // The step belongs to a component on another object than the one being moved, so the tween can
  // outlive the owner of its completion.
  tweens.moveLocal(obj, {1, 0, 0}, 0.5f).onComplete(&step, &TweenStep::done);
  tweens.scale(obj, {2, 2, 2}, 0.5f).onComplete(other, "done");
  seconds(0.2f);
  engine.destroy(step);
  seconds(0.5f);  // the removed component is freed meanwhile; the tween runs on without its step
  EXPECT_EQ(x(), 1);
  // Both components have the same type and sit on the same object, yet only the completion of the
  // removed one is dropped.
  EXPECT_EQ(other.calls, 1) << "a step by name goes through the method table";
}

TEST_F(TweenTest, AStepByNameThatDoesNotExistIsReported) {
  auto& step = engine.createObject("controller").addComponent<TweenStep>();
  tweens.moveLocal(obj, {1, 0, 0}, 0.1f).onComplete(step, "dragDriver");
  // Checked before any frame has run: the missing name is reported when the completion is
  // attached, not when the tween ends.
  EXPECT_TRUE(engine.log().contains("tween completion: TweenStep has no step \"dragDriver\""));
  seconds(0.2f);
  EXPECT_EQ(step.calls, 0);
}

TEST_F(TweenTest, CompletionsMayStartKillAndRestartTweens) {
  GameObject& other = engine.createObject("other");
  tweens.moveLocal(other, {5, 0, 0}, 10).setEase(Ease::Linear);
  tweens.moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] {
    tweens.kill(other);
    // Must come before the new tween is started, since kill takes every tween of the object.
    tweens.kill(obj);  // the completing tween itself is already over
    tweens.moveLocal(obj, {0, 0, 0}, 0.5f).setEase(Ease::Linear);
    // Reaches the tween started just above, which has not run yet; it must still begin from x = 1
    // and take its full 0.5 s.
    tweens.restart(obj);
  });
  seconds(0.5f);
  EXPECT_EQ(x(), 1) << "a tween started in a completion waits for the next frame";
  const float otherX = other.transform.localPosition.x;
  frames(15);
  EXPECT_NEAR(x(), 0.5f, 1e-4);
  frames(15);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(other.transform.localPosition.x, otherX);
  EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenTest, ACompletionMayReplaceTheSceneUnderTheRunningPhase) {
  // The old scene's objects are gone at once; their later tweens must not run or complete.
  GameObject& next = engine.createObject("next");
  int stale = 0;
  tweens.moveLocal(obj, {1, 0, 0}, 0.1f).onComplete([&] {
    // obj and next dangle once the scene has been replaced, so from here on the test looks objects
    // up by name and does not use x(). A failed ASSERT leaves only this lambda, not the test.
    ASSERT_TRUE(engine.enterSceneJson(nlohmann::json::parse(R"({"objects": [{"name": "fresh"}]})"), "test"));
    tweens.moveLocal(*engine.find("fresh"), {2, 0, 0}, 0.1f);
  });
  tweens.moveLocal(next, {1, 0, 0}, 0.1f).onComplete([&] { ++stale; });
  seconds(0.5f);
  EXPECT_EQ(stale, 0);
  ASSERT_NE(engine.find("fresh"), nullptr);
  EXPECT_EQ(engine.find("fresh")->transform.localPosition, Vec3(2, 0, 0));
  EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
  int completions = 0;
  tweens.moveLocal(obj, {4, 0, 0}, 0).onComplete([&] { ++completions; });
  // With no duration, all three loops are applied in the same frame, each adding 3 - 1 = 2.
  tweens.scale(obj, {3, 3, 3}, 0).setLoops(3, LoopType::Incremental);
  frames(1);
  EXPECT_EQ(x(), 4);
  EXPECT_EQ(obj.transform.localScale, Vec3(7)) << "1 + 3 loops of +2";
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeIsGameTime) {
  engine.time().timeScale = 0.5f;
  tweens.moveLocal(obj, {1, 0, 0}, 1).setEase(Ease::Linear);
  // 60 frames at half speed are 0.5 s of game time, so the 1 s move is half done. At scale 0 it
  // then stands still.
  seconds(1);
  EXPECT_NEAR(x(), 0.5f, 1e-4);
  engine.time().timeScale = 0;
  seconds(1);
  EXPECT_NEAR(x(), 0.5f, 1e-4);
}

}  // namespace
