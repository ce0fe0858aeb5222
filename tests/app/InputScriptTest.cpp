/*
 * Checks how scripted input turns into frames, from single finger actions up to whole scripts. A
 * test starts an action on the finger, then repeats beforeFrame, engine.frame and afterFrame until
 * the status is no longer Running. The first call sets the input, the second lets the game see it,
 * and the third tells whether the action has ended. Scripts run through the same cycle, with line
 * numbers added to their errors. The last tests look at the callbacks that reach a scene object
 * instead of at the raw input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/Fixtures.h"
#include "app/Finger.h"
#include "app/InputScript.h"
#include "platform/Engine.h"

namespace {

using app::Action;
using app::Finger;
using app::Target;

// Step of the default rate: durations in the tests turn into frames as seconds times 60, so 0.3 s
// is 18 frames.
constexpr float kFrame = 1.f / 60.f;

// What one frame saw of the pointer and back key, the pointer in world units.
struct Seen {
  eng::Vec2 world;
  // down and up mark the single frame of the change; held is already true on the down frame and
  // already false on the up frame.
  bool down, held, up, back;
};

class FingerTest : public testing::Test {
 protected:
  // Also called by hand to start over within one test. Components must be registered before the
  // scene that names them is entered.
  void SetUp() override {
    apptest::registerFixtures(engine.registry());
    std::string error;
    ASSERT_TRUE(engine.enterSceneJson(apptest::fixtureScene(), "fixture", 0, &error)) << error;
  }

  // Turns the pointer's screen position back into world units, so that tests can compare it with
  // the positions given to the actions.
  eng::Vec2 world(const eng::Input& in) {
    return eng::Vec2(engine.camera().screenToWorld(eng::Vec3(in.pointerPosition(), 0.f), engine.screen()));
  }

  // Plays one action to its end, recording each frame's input as the game saw it.
  std::vector<Seen> play(const Action& a) {
    std::vector<Seen> seen;
    std::string error;
    // An action that needs no frame, such as a wait of 0, is finished here already; the loop is
    // then skipped and the result is empty.
    auto status = finger.start(a, engine, error);
    EXPECT_NE(status, Finger::Status::Failed) << error;
    // The cap ends the loop if an action never finishes; the caller's check on the frame count
    // then fails instead of the test hanging.
    while (status == Finger::Status::Running && seen.size() < 10000) {
      finger.beforeFrame(engine, frame);
      const eng::Input& in = engine.input();
      // Read after beforeFrame has set the input and before the engine runs, so this is the input
      // that the coming frame works with.
      seen.push_back({world(in), in.pointerDown(), in.pointerHeld(), in.pointerUp(), in.backDown()});
      engine.frame(frame);
      status = finger.afterFrame(engine, error);
      EXPECT_NE(status, Finger::Status::Failed) << error;
    }
    return seen;
  }

  eng::Engine engine{{}};
  Finger finger;
  // Seconds per frame used by play(); the frame rate test changes it.
  float frame = kFrame;
};

// The tolerance absorbs the rounding of the trip from world to screen and back.
void expectNear(eng::Vec2 a, eng::Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

TEST_F(FingerTest, EachActionTakesFramesAsAFingerWould) {
  struct Case {
    std::string name;
    std::vector<Action> before;  // played first, not checked
    Action action;
    std::size_t frames;
    // May index the frames freely, because the count is asserted before it is called.
    std::function<void(const std::vector<Seen>&)> check;
  };
  const std::vector<Case> cases = {
      {"tap on a name: down one frame at the object, up the next", {}, Action::tap(Target::object("button")), 2,
       [](const std::vector<Seen>& s) {
         EXPECT_TRUE(s[0].down && s[0].held);
         EXPECT_TRUE(s[1].up && !s[1].held);
         expectNear(s[0].world, {2, 1}, "down");
         expectNear(s[1].world, {2, 1}, "up");
       }},
      {"tap on a world point", {}, Action::tap(Target::at({-1.5f, 0.5f})), 2,
       [](const std::vector<Seen>& s) { expectNear(s[0].world, {-1.5f, 0.5f}, "tap"); }},
      {"press stays down", {}, Action::press(Target::at({1, 1})), 1,
       [](const std::vector<Seen>& s) { EXPECT_TRUE(s[0].down && s[0].held); }},
      {"move: a held pointer goes straight, one step per frame, 0.3 s by default",
       {Action::press(Target::at({0, 0}))}, Action::move(Target::at({3, 0})), 18,
       [](const std::vector<Seen>& s) {
         // Frame k has covered (k + 1)/18 of the way: the first is at x = 3/18 = 0.167, not at the
         // start, and the last, k = 17, is exactly at 3.
         for (std::size_t k = 0; k < s.size(); ++k) {
           EXPECT_TRUE(s[k].held && !s[k].down && !s[k].up) << k;
           expectNear(s[k].world, {3.f * static_cast<float>(k + 1) / 18.f, 0}, "step " + std::to_string(k));
         }
       }},
      {"move given seconds", {Action::press(Target::at({0, 0}))}, Action::move(Target::at({0, 2}), 0.5), 30,
       [](const std::vector<Seen>& s) { expectNear(s.back().world, {0, 2}, "end"); }},
      {"move without a press puts the finger down on its first step", {}, Action::move(Target::at({1, 1}), 0.1), 6,
       [](const std::vector<Seen>& s) {
         // No press came first, so the move itself has to bring the pointer down, and it leaves it
         // down at the end.
         EXPECT_TRUE(s[0].down);
         EXPECT_TRUE(s.back().held);
       }},
      {"rub circles the point at the radius, pressed", {}, Action::rub(Target::object("button"), 0.5f, 1), 60,
       [](const std::vector<Seen>& s) {
         // Start values outside any expected coordinate, so the first frame replaces them all.
         // With centre (2, 1) and radius 0.5 a full circle must span x 1.5 to 2.5 and y 0.5 to
         // 1.5; the distance check alone would also pass for a finger resting on one spot of the
         // circle.
         float minX = 99, maxX = -99, minY = 99, maxY = -99;
         for (const auto& f : s) {
           EXPECT_TRUE(f.held);
           EXPECT_NEAR(glm::length(f.world - eng::Vec2(2, 1)), 0.5f, 1e-3);
           minX = std::min(minX, f.world.x), maxX = std::max(maxX, f.world.x);
           minY = std::min(minY, f.world.y), maxY = std::max(maxY, f.world.y);
         }
         EXPECT_NEAR(minX, 1.5f, 0.01f);
         EXPECT_NEAR(maxX, 2.5f, 0.01f);
         EXPECT_NEAR(minY, 0.5f, 0.01f);
         EXPECT_NEAR(maxY, 1.5f, 0.01f);
       }},
      {"hold keeps the pointer down and still", {Action::press(Target::at({1, -1}))}, Action::hold(0.5), 30,
       [](const std::vector<Seen>& s) {
         for (const auto& f : s) {
           EXPECT_TRUE(f.held && !f.down && !f.up);
           expectNear(f.world, {1, -1}, "hold");
         }
       }},
      {"release lifts the finger where it is", {Action::press(Target::at({1, -1}))}, Action::release(), 1,
       [](const std::vector<Seen>& s) {
         EXPECT_TRUE(s[0].up && !s[0].held);
         expectNear(s[0].world, {1, -1}, "release");
       }},
      {"back goes down for one frame", {}, Action::back(), 1,
       [](const std::vector<Seen>& s) { EXPECT_TRUE(s[0].back); }},
      {"wait leaves a held pointer held", {Action::press(Target::at({0, 0}))}, Action::wait(0.25), 15,
       [](const std::vector<Seen>& s) {
         // Unlike hold, wait is about time only: it neither lifts a held pointer nor presses it
         // again.
         for (const auto& f : s) EXPECT_TRUE(f.held && !f.down);
       }},
      {"wait 0 takes no frame", {}, Action::wait(0), 0, [](const std::vector<Seen>&) {}},
      {"until the scene that is running takes no frame", {}, Action::untilScene(0), 0,
       [](const std::vector<Seen>&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh scene, pointer and finger for each case
    // The engine is shared by all cases, and entering a scene is not relied on to clear its input.
    // A case that ends with the pointer held would otherwise change the next one.
    engine.input() = eng::Input();
    finger = Finger();
    for (const auto& a : c.before) play(a);
    const auto seen = play(c.action);
    // ASSERT, not EXPECT: the check functions read s[0] and s.back(), which need the frames to be
    // there.
    ASSERT_EQ(seen.size(), c.frames);
    c.check(seen);
  }
}

// Scripts are written for 60 frames a second: a tap's touch and a finger's rest before it lifts last
// the frames that make up 1/60 s, so that a tool carried onto its target and let go is there as long
// (the trigger contacts, on their 0.02 s step, see it there) at any rate.
TEST_F(FingerTest, AtOtherFrameRatesATapAndTheRestBeforeAReleaseLastASixtiethOfASecond) {
  struct Case {
    const char* name;
    int fps;
    std::size_t tapDown;     // frames a tap is down before its one frame up
    std::size_t restBefore;  // frames a release keeps the finger down before lifting
  };
  // Frames in 1/60 s, rounded up and at least one: 30 fps gives 0.5, so 1; 120 gives 2; 144 gives
  // 2.4, so 3. The press before a release has already taken one of them, so restBefore is one less
  // than tapDown.
  for (const Case& c : {Case{"30: one frame each, as at 60", 30, 1, 0}, Case{"60", 60, 1, 0},
                        Case{"120: two frames", 120, 2, 1}, Case{"144: three frames", 144, 3, 2}}) {
    SCOPED_TRACE(c.name);
    frame = 1.f / static_cast<float>(c.fps);
    const auto tap = play(Action::tap(Target::at({1, 1})));
    ASSERT_EQ(tap.size(), c.tapDown + 1);
    for (std::size_t k = 0; k < c.tapDown; ++k) EXPECT_TRUE(tap[k].held) << k;
    EXPECT_TRUE(tap.back().up);

    // Pressed anew, since the tap above has already lifted the finger.
    play(Action::press(Target::at({1, 1})));
    const auto release = play(Action::release());
    ASSERT_EQ(release.size(), c.restBefore + 1);
    for (std::size_t k = 0; k < c.restBefore; ++k) EXPECT_TRUE(release[k].held && !release[k].up) << k;
    EXPECT_TRUE(release.back().up);
  }
}

TEST_F(FingerTest, BackIsUpAgainOnTheNextFrame) {
  play(Action::back());
  // A wait of exactly one frame, just to look at the input that follows the key press.
  const auto seen = play(Action::wait(kFrame));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].back);
}

TEST_F(FingerTest, NameResolvesWhenTheActionStarts) {
  play(Action::press(Target::at({0, 0})));
  std::string error;
  // Started by hand instead of through play(), because the object has to be moved between the
  // start and the first frame.
  ASSERT_EQ(finger.start(Action::move(Target::object("ghost"), 0.1), engine, error), Finger::Status::Running);
  engine.find("ghost")->transform.setPosition({3, 3, 0});  // moves after the action has begun
  while (true) {
    finger.beforeFrame(engine, kFrame);
    engine.frame(kFrame);
    if (finger.afterFrame(engine, error) != Finger::Status::Running) break;
  }
  // The ghost stood at (-1, -2) when the move began, and the finger must end there, not at (3, 3).
  expectNear(world(engine.input()), {-1, -2}, "end of move");
}

TEST_F(FingerTest, InactiveOrMissingObjectsCannotBeTouched) {
  // Three reasons with one message: "hidden" is itself inactive, "inner" is under an inactive
  // parent, and "nobody" does not exist.
  for (const char* name : {"hidden", "inner", "nobody"}) {
    std::string error;
    EXPECT_EQ(finger.start(Action::tap(Target::object(name)), engine, error), Finger::Status::Failed) << name;
    EXPECT_EQ(error, "no active object named \"" + std::string(name) + "\"");
  }
}

TEST_F(FingerTest, UntilSceneWaitsForTheLoadAndTimesOut) {
  std::string error;
  const nlohmann::json loader = {{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.5}}};
  // Enters scene 0 again, this time with the loader added to the keeper.
  ASSERT_TRUE(engine.enterSceneJson(apptest::fixtureScene(loader), "fixture", 0, &error));
  // The loader asks for "scene 1", which this engine has no list for: the scene stays, so it times out.
  ASSERT_EQ(finger.start(Action::untilScene(1, 1), engine, error), Finger::Status::Running);
  int frames = 0;
  Finger::Status status;
  // The body runs before the first status check, so the frame on which the timeout strikes is
  // counted too: 1 s is 60 frames.
  do {
    finger.beforeFrame(engine, kFrame);
    engine.frame(kFrame);
    ++frames;
  } while ((status = finger.afterFrame(engine, error)) == Finger::Status::Running);
  EXPECT_EQ(status, Finger::Status::Failed);
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(error, "scene 1 not reached within 1 s (scene 0 is running)");
}

// ---- Scripts -----------------------------------------------------------------------------------

TEST(InputScript, SkipsBlankAndCommentLinesKeepingLineNumbers) {
  std::string error;
  // Six lines: comment, empty, tap ending in a carriage return, spaces only, indented comment, and
  // a wait with no newline at its end. Only the third and sixth are actions, and they keep those
  // numbers.
  const auto s = app::InputScript::parse("# start\n\n{\"tap\": \"a\"}\r\n   \n  # note\n{\"wait\": 1}", "s", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->lines().size(), 2u);
  EXPECT_EQ(s->lines()[0].number, 3);
  EXPECT_EQ(s->lines()[1].number, 6);
}

TEST(InputScript, BadLineNamesFileAndLine) {
  // Line numbers count from 1 and include comments and blank lines, hence 4 for the swipe. The
  // file name in the message is the one passed to parse.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"tap\": \"a\"}\n{\"tap\": \n", "play.jsonl:2: bad JSON"},
      {"# comment\n\n{\"wait\": 1}\n{\"swipe\": 1}\n", "play.jsonl:4: unknown action \"swipe\""},
      {"{\"hold\": -1}", "play.jsonl:1: \"hold\" expects"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(app::InputScript::parse(text, "play.jsonl", error)) << text;
    // The message only has to begin with this text; what follows it, such as the detail of a JSON
    // error, is left open.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

class ScriptRun : public FingerTest {
 protected:
  // Runs the script until it ends or fails; returns the frames it took.
  int run(app::InputScript& s) {
    int frames = 0;
    while (!s.finished() && !s.failed() && frames < 10000) {
      // On false no engine frame may run, or lines that take no time would add one to the count.
      if (!s.beforeFrame(engine, kFrame)) break;  // failed, or the last lines took no frame
      engine.frame(kFrame);
      ++frames;
      s.afterFrame(engine);
    }
    return frames;
  }
};

TEST_F(ScriptRun, PlaysLinesInOrderAndRecordsWhenTheLastEnded) {
  std::string error;
  auto s = app::InputScript::parse("{\"wait\": 0.5}\n{\"tap\": \"button\"}\n{\"wait\": 0}\n", "s", error);
  ASSERT_TRUE(s) << error;
  // Wait 0.5 s = 30 frames, tap 2, wait 0 none: 32 in all. The last line must still be passed for
  // the script to count as finished.
  EXPECT_EQ(run(*s), 32);
  EXPECT_TRUE(s->finished());
  EXPECT_NEAR(s->lastActionEnd(), 32.0 / 60, 1e-5);
}

TEST_F(ScriptRun, MissingObjectStopsTheScriptAtItsLine) {
  std::string error;
  auto s = app::InputScript::parse("{\"wait\": 0.1}\n# next one is wrong\n{\"tap\": \"nobody\"}\n{\"wait\": 1}\n", "s.jsonl",
                                   error);
  ASSERT_TRUE(s) << error;
  // Just the 6 frames of the first wait: the tap fails before a frame is run, and the wait after
  // it is never begun.
  EXPECT_EQ(run(*s), 6);
  EXPECT_TRUE(s->failed());
  // A script that failed is not finished, so callers have to test for both, as run() does.
  EXPECT_FALSE(s->finished());
  EXPECT_EQ(s->error(), "s.jsonl:3: no active object named \"nobody\"");
}

TEST_F(ScriptRun, TimeoutStopsTheScriptAtItsLine) {
  std::string error;
  auto s = app::InputScript::parse("{\"until_scene\": 4, \"timeout\": 0.5}\n", "s.jsonl", error);
  ASSERT_TRUE(s) << error;
  // The timeout of 0.5 s at 60 frames a second.
  EXPECT_EQ(run(*s), 30);
  EXPECT_EQ(s->error(), "s.jsonl:1: scene 4 not reached within 0.5 s (scene 0 is running)");
}

// ---- Pointer hits (these need the physics ray casts) ---------------------------------------------

TEST_F(FingerTest, TapOnANamedObjectPressesAndReleasesIt) {
  play(Action::tap(Target::object("button")));
  auto* c = engine.find("button")->getComponent<apptest::TapCounter>();
  EXPECT_EQ(c->downs, 1);
  EXPECT_EQ(c->ups, 1);
  // The up frame does not count as a drag, and a tap at this rate has no held frame in between.
  EXPECT_EQ(c->drags, 0);
}

TEST_F(FingerTest, PressHoldReleaseDragsEveryHeldFrame) {
  // Off the centre but on the button: its collider is 1 wide around (2, 1), so it covers x 1.5 to
  // 2.5 and y 0.5 to 1.5.
  play(Action::press(Target::at({2.2f, 1.2f})));
  play(Action::hold(0.5));
  // Ends far from the button. The object that took the press keeps receiving the drags, and the up
  // as well, wherever the pointer goes.
  play(Action::move(Target::at({-3, -2}), 0.25));
  play(Action::release());
  auto* c = engine.find("button")->getComponent<apptest::TapCounter>();
  EXPECT_EQ(c->downs, 1);
  // 0.5 s of hold is 30 frames and 0.25 s of move is 15; the press frame and the release frame add
  // none.
  EXPECT_EQ(c->drags, 30 + 15);
  EXPECT_EQ(c->ups, 1);
}

TEST_F(FingerTest, TapBesideAnObjectMissesIt) {
  // The collider ends at x = 2.5, so this misses by 0.1.
  play(Action::tap(Target::at({2.6f, 1})));
  // This circle reaches x = 0.5 at most, well short of the collider's left edge at 1.5.
  play(Action::rub(Target::at({0, 0}), 0.5f, 0.5));
  EXPECT_EQ(engine.find("button")->getComponent<apptest::TapCounter>()->downs, 0);
}

}  // namespace
