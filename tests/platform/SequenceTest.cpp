// Timed sequences (coroutines) and timed calls by method name.
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace eng;

namespace {

class Runner : public Component {
  ENG_COMPONENT(Runner)
 public:
  // Outside the component, so that it can be read after the component is gone.
  std::shared_ptr<std::vector<std::string>> shared = std::make_shared<std::vector<std::string>>();
  // Binds to the vector that shared owns, so shared has to be declared first. A test that copies
  // shared can still read the log once this component has been freed.
  std::vector<std::string>& log = *shared;
  int fired = 0;
  Sequence steps() {
    log.push_back("begin");
    co_await wait(0.5f);
    log.push_back("half");
    co_await nextFrame;
    log.push_back("next");
    co_await waitRealtime(1.f);
    log.push_back("real");
  }
  Sequence forever() {
    // Has no exit of its own: it ends only when its sequences are stopped or its object is
    // destroyed.
    for (;;) {
      log.push_back("tick");
      co_await nextFrame;
    }
  }
  Sequence stopsItself() {
    log.push_back("a");
    co_await nextFrame;
    stopAllSequences();
    log.push_back("still runs to its next wait");
    co_await nextFrame;
    log.push_back("never");
  }
  Sequence destroysItsObject() {
    co_await nextFrame;
    // Destroying the object does not unwind the coroutine. It runs on to the next wait and is not
    // resumed from there.
    engine().destroy(gameObject());
    co_await nextFrame;
    log.push_back("never");
  }
  void fire() { ++fired; }
  Sequence started() {
    log.push_back("started by name");
    co_return;
  }
};

// invoke and sendMessage find methods by these names; a name missing here, such as noSuchMethod,
// calls nothing.
ENG_REFLECT(Runner) {
  r.method("fire", &Runner::fire);
  r.method("started", &Runner::started);
}

struct SequenceTest : ::testing::Test {
  Engine e{{}};
  Runner& r = e.createObject("r").addComponent<Runner>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(1.f / 60);
  }
};

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenFollowsGameAndRealTime) {
  r.startSequence(r.steps());
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
  // 29 frames of 1/60 s make 0.483 s, and the 30th reaches the 0.5 s wait.
  frames(29);
  EXPECT_EQ(r.log.size(), 1u) << "29 frames are not yet half a second";
  frames(1);
  EXPECT_EQ(r.log.back(), "half");
  frames(1);
  EXPECT_EQ(r.log.back(), "next");
  e.time().timeScale = 0;  // real-time waits ignore the time scale
  frames(59);
  EXPECT_EQ(r.log.back(), "next");
  frames(1);
  EXPECT_EQ(r.log.back(), "real");
  EXPECT_EQ(e.scheduler().running(r), 0);
}

TEST_F(SequenceTest, GameTimeWaitsFreezeWithTimeScaleZero) {
  r.startSequence(r.steps());
  e.time().timeScale = 0;
  frames(120);
  EXPECT_EQ(r.log.size(), 1u);
}

TEST_F(SequenceTest, StopAllEndsEverySequenceOfTheComponent) {
  r.startSequence(r.forever());
  r.startSequence(r.forever());
  frames(2);
  // Two sequences each log one tick on starting and one in each of the 2 frames: 2 * 3 = 6.
  EXPECT_EQ(r.log.size(), 6u);
  r.stopAllSequences();
  frames(3);
  EXPECT_EQ(r.log.size(), 6u);
}

TEST_F(SequenceTest, StoppingFromInsideTheRunningSequenceIsSafe) {
  r.startSequence(r.stopsItself());
  frames(5);
  EXPECT_EQ(r.log, (std::vector<std::string>{"a", "still runs to its next wait"}));
}

TEST_F(SequenceTest, SequencesEndWithTheirObject) {
  // Taken before the object goes, because r and its log reference dangle afterwards.
  auto log = r.shared;
  r.startSequence(r.destroysItsObject());
  r.startSequence(r.forever());
  frames(4);
  EXPECT_EQ(std::count(log->begin(), log->end(), "never"), 0);
  // That tick comes from startSequence. In the first frame the destroyer, started earlier, resumes
  // first, so the endless sequence gets no second turn.
  EXPECT_EQ(std::count(log->begin(), log->end(), "tick"), 1) << "the endless one stopped in the frame its object went";
  EXPECT_EQ(e.scheduler().size(), 0u);
}

TEST_F(SequenceTest, TimedCallsByNameFireOnceWhenDueAndCanBeCancelled) {
  r.invoke("fire", 0.1f);
  r.invoke("noSuchMethod", 0.1f);  // ignored, as a message would be
  // 5 frames are 0.083 s, short of the 0.1 s delay; 7 frames are 0.117 s, past it.
  frames(5);
  EXPECT_EQ(r.fired, 0);
  frames(2);
  EXPECT_EQ(r.fired, 1);
  frames(30);
  EXPECT_EQ(r.fired, 1);
  r.invoke("fire", 0.2f);
  r.cancelInvoke();
  frames(30);
  EXPECT_EQ(r.fired, 1);
}

TEST_F(SequenceTest, MethodsReturningSequencesStartWhenCalledByName) {
  r.gameObject().sendMessage("started");
  EXPECT_EQ(r.log, (std::vector<std::string>{"started by name"}));
}

}  // namespace
