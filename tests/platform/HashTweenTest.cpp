/*
 * Drives an engine frame by frame and checks tweens that are started on game objects from lists of
 * named arguments. Each test sets a starting state, starts tweens through the engine's HashTweens
 * and then runs a counted number of 1/60 s frames before it reads the transform, the number of
 * tweens left or the calls received. The two small components count the messages that a finished
 * tween sends by method name. Starting values have to be set before the frames run, because a
 * tween measures its way from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/HashTween.h"
#include "platform/Sprite.h"

namespace {

using eng::GameObject;
using eng::HashArgs;
using eng::Vec3;

// A controller step reached by an "oncomplete" message.
class HashStep : public eng::Component {
  ENG_COMPONENT(HashStep)
 public:
  int calls = 0;
  void arrived() { ++calls; }
};
// The string is what the tests pass as "oncomplete"; the two must agree for the message to arrive.
ENG_REFLECT(HashStep) { r.method("arrived", &HashStep::arrived); }

// A step that goes on to the next tween and destroys another object on the way.
class ChainStep : public eng::Component {
  ENG_COMPONENT(ChainStep)
 public:
  GameObject* victim = nullptr;
  int calls = 0;
  // Runs while the tween that sent the message is being finished, so the set of tweens changes
  // under the update: one object's tweens go and a new one comes. The victim must be set before
  // the first message.
  void next() {
    ++calls;
    engine().destroy(*victim);
    engine().hashTweens().moveTo(gameObject(), {{"x", 0}, {"time", 0.25}, {"easeType", "linear"}});
  }
};
ENG_REFLECT(ChainStep) { r.method("next", &ChainStep::next); }

class HashTweenTest : public ::testing::Test {
 protected:
  eng::Engine engine{{}};
  // Refers into the engine above, so it has to stay declared after it; the object below is created
  // by that engine too.
  eng::HashTweens& hash = engine.hashTweens();
  GameObject& obj = engine.createObject("obj");

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.f / 60);
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }
  // Frames until the object has no hash tween left, as seconds (-1: still running after a minute).
  float runToEnd(const GameObject& o) {
    // The count is read after each frame, so the result is the true duration rounded up to a whole
    // frame: 10 / 45 s is 13.3 frames and comes out as 14 / 60.
    for (int i = 1; i <= 3600; ++i) {
      frames(1);
      if (hash.count(o) == 0) return i / 60.f;
    }
    return -1;
  }
  // Angle about z in (-180, 180].
  static float angleZ(const GameObject& o) {
    const float z = o.transform.localEulerAngles().z;
    // The upper half of the circle becomes negative, so 355 reads as -5 and a wobble around zero
    // has no jump.
    return z > 180 ? z - 360 : z;
  }
};

TEST(HashArgs, KeysMatchWithoutCaseAndValuesReadByType) {
  GameObject* target = reinterpret_cast<GameObject*>(0x10);  // only compared, never used
  HashArgs a{{"EaseType", "linear"}, {"TIME", 0.5}, {"speed", 45}, {"isLocal", true},
             {"position", Vec3(1, 2, 3)}, {"onCompleteTarget", target}, {"delay", 0.25f}};
  EXPECT_EQ(a.text("easetype", ""), "linear");
  EXPECT_FLOAT_EQ(a.number("time", 1), 0.5f);
  EXPECT_FLOAT_EQ(a.number("Speed", 0), 45);
  EXPECT_FLOAT_EQ(a.number("DELAY", 0), 0.25f);
  EXPECT_TRUE(a.flag("islocal", false));
  EXPECT_EQ(a.vec("Position", Vec3(0)), Vec3(1, 2, 3));
  EXPECT_EQ(a.object("oncompletetarget"), target);
  EXPECT_FALSE(a.has("looptype"));
  EXPECT_EQ(a.text("time", "fallback"), "fallback") << "a number is not a text";
  EXPECT_FLOAT_EQ(a.number("easetype", 7), 7) << "a text is not a number";
  a.set("easetype", std::string("easeOutSine"));
  EXPECT_EQ(a.text("EASETYPE", ""), "easeOutSine") << "set replaces whatever spelling was there";
  // Both keys are the same name once case is ignored, so the list must not keep two entries that a
  // lookup would have to choose between.
  HashArgs twice{{"time", 1}, {"Time", 2}};
  EXPECT_FLOAT_EQ(twice.number("time", 0), 2) << "the later spelling wins";
}

TEST_F(HashTweenTest, DurationComesFromTimeOrFromSpeedOverDistance) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> setUp;
    std::function<void(eng::HashTweens&, GameObject&)> start;
    float duration;
  };
  // Durations worked out by hand. Moving by (3, 4) is a distance of 5, at 2.5 per second 2 s.
  // Turning x by 10 and z by 30 counts only the larger, 30 / 60 = 0.5 s. From 0 to 350 is 10
  // degrees backwards, 1 s at speed 10, while -1080 is wound in full, 1080 / 45 = 24 s.
  const Case cases[] = {
      {"time", nullptr, [](auto& h, auto& o) { h.moveTo(o, {{"x", 3}, {"time", 0.5}}); }, 0.5f},
      {"default time", nullptr, [](auto& h, auto& o) { h.moveTo(o, {{"x", 3}}); }, 1},
      {"move speed", nullptr,
       [](auto& h, auto& o) { h.moveTo(o, {{"position", Vec3(3, 4, 0)}, {"speed", 2.5}}); }, 2},
      {"speed wins over time", nullptr,
       [](auto& h, auto& o) { h.moveTo(o, {{"y", -2}, {"speed", 4}, {"time", 3}}); }, 0.5f},
      {"scale speed", nullptr, [](auto& h, auto& o) { h.scaleTo(o, {{"x", 0.98}, {"speed", 0.1}}); }, 0.2f},
      {"rotate speed, short way", [](GameObject& o) { o.transform.setLocalEulerAngles({0, 0, 5}); },
       [](auto& h, auto& o) { h.rotateTo(o, {{"z", -5}, {"speed", 45}}); }, 10 / 45.f},
      {"rotate speed, largest axis", nullptr,
       [](auto& h, auto& o) { h.rotateTo(o, {{"x", 10}, {"z", 30}, {"speed", 60}}); }, 0.5f},
      {"rotate across zero", nullptr, [](auto& h, auto& o) { h.rotateTo(o, {{"z", 350}, {"speed", 10}}); }, 1},
      {"winding", nullptr, [](auto& h, auto& o) { h.rotateTo(o, {{"z", -1080}, {"speed", 45}}); }, 24},
      {"delay adds", nullptr, [](auto& h, auto& o) { h.moveTo(o, {{"x", 3}, {"time", 0.5}, {"delay", 0.25}}); },
       0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case starts from zero position and angle and unit scale, so nothing
    // carries over from the case before.
    GameObject& o = engine.createObject(c.name);
    if (c.setUp) c.setUp(o);
    c.start(hash, o);
    // Whole frames are counted, so the result may be late by up to one; the extra hundredth allows
    // for float rounding.
    EXPECT_NEAR(runToEnd(o), c.duration, 1.01f / 60);
  }
}

TEST_F(HashTweenTest, RotateToTakesTheShortWayPerAxisAndWindsForBigTargets) {
  struct Case {
    float from, target;
    float turn;  // expected turn: start to end
  };
  // Targets within one turn take the shorter way: from -90 to 180 is 270 upwards but only 90
  // downwards. The targets of several turns keep the plain difference, so 10 to 720 turns by 710
  // and 30 to -1080 by -1110.
  const Case cases[] = {{5, -5, -10}, {0, 350, -10}, {170, -170, 20}, {-90, 180, -90}, {0, -1080, -1080},
                        {30, -1080, -1110}, {5, -15000, -15005}, {10, 720, 710}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target);
    GameObject& o = engine.createObject("dial");
    o.transform.setLocalEulerAngles({0, 0, c.from});
    // Linear over 3 s makes all 180 frames equal, which the check after the first frame depends
    // on.
    hash.rotateTo(o, {{"z", c.target}, {"time", 3}, {"easeType", "linear"}, {"islocal", true}});
    frames(1);  // 1/180 of the way: small enough to show the direction and size of the turn
    // Adding 180 before wrapping and taking it off again brings the difference between -180 and
    // 180. The largest turn, -15005, moves by -83.4 degrees in one frame, still under half a
    // circle, so its direction can be told.
    EXPECT_NEAR(eng::wrapAngle(angleZ(o) - c.from + 180) - 180, c.turn / 180, 1e-2);
    frames(179);
    EXPECT_NEAR(eng::wrapAngle(angleZ(o) - c.target + 180) - 180, 0, 1e-2) << "ends on the target angle";
    EXPECT_EQ(hash.count(o), 0);
  }
}

TEST_F(HashTweenTest, PingPongWobblesForeverAndNeverCompletes) {
  // The tool button wobble: tilted +5, then to -5 and back at 45 degrees per second.
  auto& step = obj.addComponent<HashStep>();
  obj.transform.setLocalEulerAngles({0, 0, 5});
  hash.rotateTo(obj, {{"z", -5}, {"speed", 45}, {"easeType", "linear"}, {"loopType", "pingPong"},
                      {"oncomplete", "arrived"}});
  float lo = 0, hi = 0;
  int swings = 0;
  // The first swing goes down from 5, so the direction starts negative and the first reversal is
  // the turn at -5.
  float last = 5, dir = -1;
  for (int i = 0; i < 60 * 30; ++i) {
    frames(1);
    const float z = angleZ(obj);
    ASSERT_GE(z, -5.001f);
    ASSERT_LE(z, 5.001f);
    lo = std::min(lo, z);
    hi = std::max(hi, z);
    // A step against the current direction marks a turning point. A normal step is 0.75 degrees,
    // so the small margin only keeps rounding noise from being counted.
    if ((z - last) * dir < -1e-4f) {
      ++swings;
      dir = -dir;
    }
    last = z;
  }
  EXPECT_NEAR(lo, -5, 0.1f);
  EXPECT_NEAR(hi, 5, 0.1f);
  EXPECT_NEAR(swings, 30 * 45 / 10, 2) << "one swing per 10 degrees at 45 degrees per second";
  EXPECT_EQ(step.calls, 0);
  EXPECT_EQ(hash.count(obj), 1);
}

TEST_F(HashTweenTest, PingPongMovesThereAndBackAndLoopRestarts) {
  // The next arrow's nudge: 0.2 to the right and back in world space.
  GameObject& parent = engine.createObject("panel");
  parent.transform.localPosition = {1, 0, 0};
  GameObject& arrow = engine.createObject("next", &parent.transform);
  arrow.transform.localPosition = {2, -1, 0};
  // Without "islocal" the target is in world space: the parent at 1 plus the local 2 put the arrow
  // at 3, and it moves to 3.2.
  hash.moveTo(arrow, {{"position", Vec3(3.2f, -1, 0)}, {"time", 0.5}, {"easeType", "easeOutSine"},
                      {"loopType", "pingPong"}});
  // A restart loop is back at its start value the moment the next loop begins.
  hash.scaleTo(obj, {{"x", 0.5}, {"time", 1}, {"easeType", "linear"}, {"loopType", "loop"}});
  // One leg of the arrow takes 0.5 s, so at 1 s it is back at 3 and at 1.25 s half way out again.
  // The scale falls from 1 to 0.5 in 1 s, is 0.875 after a quarter, and starts again from 1.
  const struct {
    float at, arrowX, scaleX;
  } samples[] = {{0.25f, 3 + 0.2f * std::sin(3.14159265f / 4), 0.875f}, {0.5f, 3.2f, 0.75f},
                 {1, 3, 1}, {1.25f, 3 + 0.2f * std::sin(3.14159265f / 4), 0.875f}, {1.5f, 3.2f, 0.75f}};
  float t = 0;
  for (const auto& s : samples) {
    // The table holds times since the start, so only the difference to the previous sample is run.
    seconds(s.at - t);
    t = s.at;
    EXPECT_NEAR(arrow.transform.position().x, s.arrowX, 1e-4) << "at " << s.at;
    EXPECT_NEAR(obj.transform.localScale.x, s.scaleX, 1e-4) << "at " << s.at;
  }
}

TEST_F(HashTweenTest, ArgumentNamesAndLoopTypesIgnoreCase) {
  const std::vector<HashArgs> spellings = {
      {{"y", 1}, {"time", 0.5}, {"easeType", "easeOutSine"}, {"loopType", "pingPong"}},
      {{"Y", 1}, {"Time", 0.5}, {"easetype", "easeoutsine"}, {"looptype", "pingpong"}},
      {{"y", 1}, {"TIME", 0.5}, {"EASETYPE", "EaseOutSine"}, {"LoopType", "PINGPONG"}},
  };
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject& o = engine.createObject("arrow");
    hash.moveTo(o, spellings[i]);
    seconds(0.25f);
    EXPECT_NEAR(o.transform.position().y, std::sin(3.14159265f / 4), 1e-4);
    // This reaches 0.75 s, half way through the second leg. The way back retraces the same curve,
    // so the height equals that at 0.25 s.
    seconds(0.5f);
    EXPECT_NEAR(o.transform.position().y, std::sin(3.14159265f / 4), 1e-4) << "on its way back";
    EXPECT_EQ(hash.count(o), 1);
  }
  // An argument value that was not recognised would have left a warning, so an empty log shows
  // that all spellings were understood.
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(HashTweenTest, OnCompleteSendsTheMethodByNameToItsTarget) {
  GameObject& controller = engine.createObject("controller");
  auto& onController = controller.addComponent<HashStep>();
  auto& onSelf = obj.addComponent<HashStep>();
  hash.moveTo(obj, {{"x", 1}, {"time", 0.5}, {"oncomplete", "arrived"}, {"oncompletetarget", &controller}});
  hash.scaleTo(obj, {{"x", 2}, {"time", 0.25}, {"onComplete", "arrived"}});
  seconds(0.25f);
  EXPECT_EQ(onSelf.calls, 1) << "the tweened object by default";
  EXPECT_EQ(onController.calls, 0);
  // 15 frames have gone by and these make 29; the move of 0.5 s ends on frame 30, which is run on
  // its own below.
  frames(14);
  EXPECT_EQ(onController.calls, 0);
  frames(1);
  EXPECT_EQ(onController.calls, 1);
  EXPECT_EQ(obj.transform.localPosition.x, 1);
  // A finished tween must be gone: another second of frames may not send either message again.
  seconds(1);
  EXPECT_EQ(onController.calls, 1);
  EXPECT_EQ(onSelf.calls, 1);
}

TEST_F(HashTweenTest, AMessageToADestroyedTargetIsDropped) {
  GameObject& controller = engine.createObject("controller");
  controller.addComponent<HashStep>();
  hash.moveTo(obj, {{"x", 1}, {"time", 0.5}, {"oncomplete", "arrived"}, {"oncompletetarget", &controller}});
  seconds(0.2f);
  // Destroyed at 0.2 s, while the tween that holds its address still has 0.3 s to run and a
  // message to send at the end.
  engine.destroy(controller);
  seconds(0.5f);  // the controller's memory is gone by now (run under the sanitizer)
  EXPECT_EQ(obj.transform.localPosition.x, 1);
}

TEST_F(HashTweenTest, StopKeepsTheAngleTheWobbleHadReached) {
  obj.transform.setLocalEulerAngles({0, 0, 5});
  hash.rotateTo(obj, {{"z", -5}, {"speed", 45}, {"easeType", "linear"}, {"loopType", "pingPong"}});
  hash.scaleTo(obj, {{"x", 1.1}, {"time", 0.5}, {"loopType", "pingPong"}});
  seconds(0.1f);
  const float tilted = angleZ(obj);
  // At 45 degrees per second 0.1 s takes 4.5 off the starting 5.
  EXPECT_NEAR(tilted, 0.5f, 1e-3);
  // Ends the tweens of both properties at once and leaves the values as they are, without jumping
  // to the start or the target.
  hash.stop(obj);
  EXPECT_EQ(hash.count(obj), 0);
  seconds(1);
  EXPECT_FLOAT_EQ(angleZ(obj), tilted);
}

TEST_F(HashTweenTest, ANewTweenOfTheSamePropertyTakesOverWhenItStarts) {
  auto& step = obj.addComponent<HashStep>();
  hash.moveTo(obj, {{"x", 10}, {"time", 1}, {"easeType", "linear"}, {"oncomplete", "arrived"}});
  hash.scaleTo(obj, {{"x", 2}, {"time", 1}, {"easeType", "linear"}});
  // Starts after 0.5 s and names only y. It takes over the whole position then, not when it is
  // called, so x stays at the 5 reached half way to 10.
  hash.moveTo(obj, {{"y", 4}, {"time", 0.5}, {"easeType", "linear"}, {"delay", 0.5}});
  seconds(0.5f);
  EXPECT_NEAR(obj.transform.localPosition.x, 5, 1e-4) << "the first one runs during the second's delay";
  // The scale tween and the second move are left; the first move has been removed without
  // completing.
  EXPECT_EQ(hash.count(obj), 2) << "taken over";
  seconds(0.5f);
  EXPECT_NEAR(obj.transform.localPosition.x, 5, 1e-4) << "left where it was taken over";
  EXPECT_EQ(obj.transform.localPosition.y, 4);
  EXPECT_EQ(obj.transform.localScale.x, 2) << "another property is left alone";
  EXPECT_EQ(step.calls, 0) << "a replaced tween does not complete";
}

TEST_F(HashTweenTest, UnknownEaseIsReportedAndRunsLinear) {
  hash.moveTo(obj, {{"x", 1}, {"time", 1}, {"easeType", "easeOutWobble"}});
  // Checked before any frame has run: the warning comes from the call itself, and the tween is
  // started all the same.
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0].level, eng::LogLevel::Warning);
  EXPECT_EQ(engine.log().lines()[0].text, "hash tween on \"obj\": unknown easeType \"easeOutWobble\", running linear");
  seconds(0.5f);
  EXPECT_NEAR(obj.transform.localPosition.x, 0.5f, 1e-4);
}

TEST_F(HashTweenTest, DefaultEaseIsOutExpo) {
  hash.moveTo(obj, {{"x", 1}});
  seconds(0.5f);
  // With no time given the tween lasts 1 s, so half way the value is 1 - 2^(-10 * 0.5) = 0.96875.
  EXPECT_NEAR(obj.transform.localPosition.x, 1 - std::pow(2.f, -5.f), 1e-4);
}

TEST_F(HashTweenTest, MoveToKeepsUnnamedAxesInTheSpaceItMovesIn) {
  GameObject& parent = engine.createObject("parent");
  parent.transform.localPosition = {10, 0, 0};
  parent.transform.localScale = {2, 2, 1};
  GameObject& local = engine.createObject("local", &parent.transform);
  GameObject& world = engine.createObject("world", &parent.transform);
  local.transform.localPosition = world.transform.localPosition = {1, 1, 0.5f};
  hash.moveTo(local, {{"x", 2}, {"time", 0.5}, {"islocal", true}});
  // Moves in world space although the object has a scaled parent, so the axes that must stand
  // still are the world ones.
  hash.moveTo(world, {{"y", 5}, {"time", 0.5}});
  seconds(0.5f);
  EXPECT_EQ(local.transform.localPosition, Vec3(2, 1, 0.5f));
  const Vec3 w = world.transform.position();
  // The parent's offset of 10 plus twice the local 1 gives 12, unchanged by the move. Only y goes
  // from 2 to the target 5.
  EXPECT_NEAR(w.x, 12, 1e-5);
  EXPECT_NEAR(w.y, 5, 1e-5);
  EXPECT_NEAR(w.z, 0.5f, 1e-5);
}

TEST_F(HashTweenTest, ByTweensAreRelativeToTheValueAtTheStart) {
  obj.transform.localPosition = {1, 1, 0};
  obj.transform.localScale = {2, 3, 1};
  obj.transform.setLocalEulerAngles({0, 0, 30});
  auto& sprite = obj.addComponent<eng::SpriteRenderer>();
  hash.moveBy(obj, {{"x", 0.5}, {"time", 0.5}, {"delay", 0.25}});
  // Multiplies instead of adding: x goes from 2 to 1, and the axes without an argument keep their
  // scale.
  hash.scaleBy(obj, {{"x", 0.5}, {"time", 0.5}});
  hash.rotateBy(obj, {{"z", 720}, {"time", 1}, {"easeType", "linear"}});
  hash.fadeTo(obj, {{"alpha", 0.25}, {"time", 0.5}});
  seconds(0.1f);
  obj.transform.localPosition.x = 4;  // moved during the delay: the move starts from here
  seconds(0.15f);
  // 0.25 s have passed, so 180 of the 720 degrees are done: 30 + 180 = 210, which angleZ gives as
  // -150.
  EXPECT_NEAR(angleZ(obj), 30 + 180 - 360, 1e-2) << "a quarter of two turns";
  seconds(0.75f);
  // The move read its start when the delay was over, so it ends at 4 + 0.5 and not at 1 + 0.5.
  EXPECT_EQ(obj.transform.localPosition, Vec3(4.5f, 1, 0));
  EXPECT_EQ(obj.transform.localScale, Vec3(1, 3, 1));
  EXPECT_NEAR(angleZ(obj), 30, 1e-3);
  EXPECT_EQ(sprite.color, eng::Color(1, 1, 1, 0.25f));
}

TEST_F(HashTweenTest, HashTweensDieWithTheirObject) {
  GameObject& child = engine.createObject("child", &obj.transform);
  auto& step = engine.createObject("controller").addComponent<HashStep>();
  hash.rotateTo(child, {{"z", -1080}, {"speed", 45}, {"loopType", "loop"}});
  // The controller that would get the messages is not part of the destroyed tree, so zero calls at
  // the end show that the tweens themselves were dropped.
  hash.moveTo(child, {{"x", 1}, {"time", 0.5}, {"oncomplete", "arrived"}, {"oncompletetarget", &step.gameObject()}});
  hash.scaleTo(obj, {{"x", 2}, {"time", 0.2}, {"oncomplete", "arrived"}, {"oncompletetarget", &step.gameObject()}});
  seconds(0.1f);
  engine.destroy(obj);
  // Destroying the parent has to end the child's tweens as well, and before the next frame runs.
  EXPECT_EQ(hash.count(child), 0);
  EXPECT_EQ(hash.size(), 0u);
  seconds(1);  // their memory is gone (run under the sanitizer)
  EXPECT_EQ(step.calls, 0);
}

TEST_F(HashTweenTest, AnOnCompleteHandlerMayStartTweensAndDestroyObjects) {
  GameObject& victim = engine.createObject("victim");
  auto& chain = obj.addComponent<ChainStep>();
  chain.victim = &victim;
  hash.moveTo(obj, {{"x", 1}, {"time", 0.25}, {"oncomplete", "next"}});
  // Due in the same frame as the move above and sent to the same handler. The first message
  // destroys the victim before this tween has its turn; if it still completed, there would be two
  // calls.
  hash.moveTo(victim, {{"x", 1}, {"time", 0.25}, {"oncomplete", "next"}, {"oncompletetarget", &obj}});
  seconds(0.25f);
  EXPECT_EQ(chain.calls, 1) << "the victim went before its tween could end";
  EXPECT_EQ(obj.transform.localPosition.x, 1) << "the new tween starts next frame";
  // The follow-up tween has no "oncomplete", so the chain ends here and the number of calls stays
  // at one.
  seconds(0.25f);
  EXPECT_EQ(obj.transform.localPosition.x, 0);
  EXPECT_EQ(chain.calls, 1);
}

}  // namespace
