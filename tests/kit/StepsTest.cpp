// The step helper: one line per animation with its successor; missing objects are logged and stop the
// line; successors belong to the controller and never run once it is gone.
#include <gtest/gtest.h>

#include "kit/Steps.h"
#include "platform/Engine.h"

using namespace eng;

namespace {

// The successor chain used by these tests: first() animates and names second(), which pauses and
// names third(). Both successors write to a list outside the component, so a test can still see
// whether one ran after the component was destroyed.
class Stepper : public Component {
  ENG_COMPONENT(Stepper)
 public:
  kit::Steps steps{*this};
  std::vector<std::string>* done = nullptr;  // outside: it outlives the controller
  // The delay and the tween add up, so second() is due after 0.25 + 0.5 = 0.75 s, and third()
  // another 0.5 s later, at about 1.25 s.
  void first() {
    steps.moveLocal("box", {2.f, 0.f, 0.f}, 0.5f).delay(0.25f).ease(Ease::Linear).then(&Stepper::second);
  }
  void second() {
    done->push_back("second");
    steps.after(0.5f, &Stepper::third);
  }
  void third() { done->push_back("third"); }
};
ENG_REFLECT(Stepper) {}

struct StepsTest : ::testing::Test {
  Engine e{{}};
  GameObject& box = e.createObject("box");
  Stepper& s = e.createObject("controller").addComponent<Stepper>();
  std::vector<std::string> done;
  StepsTest() { s.done = &done; }
  // Adding 0.5 before the cast rounds to the nearest whole frame. 0.3 s gives 18.5, cut to 18
  // frames, so a product that lands just under a whole number does not lose a frame.
  void seconds(float t) {
    for (int i = 0; i < static_cast<int>(t * 60.f + 0.5f); ++i) e.frame(1.f / 60);
  }
};

TEST_F(StepsTest, ALineAnimatesThenRunsItsSuccessorAndAPauseRunsTheNext) {
  s.first();
  // Of these 0.5 s the delay takes 0.25, which leaves half of the 0.5 s tween and so half of the 2
  // units.
  seconds(0.5f);
  EXPECT_NEAR(box.transform.localPosition.x, 1.f, 0.05f) << "linear, half way after the delay";
  EXPECT_TRUE(done.empty());
  seconds(0.3f);
  EXPECT_EQ(box.transform.localPosition.x, 2.f);
  EXPECT_EQ(done, (std::vector<std::string>{"second"}));
  seconds(0.6f);
  EXPECT_EQ(done, (std::vector<std::string>{"second", "third"}));
}

TEST_F(StepsTest, AMissingObjectIsLoggedAndItsLineDoesNothing) {
  auto step = s.steps.scale("nowhere", {2.f, 2.f, 2.f}, 0.1f).delay(0.1f);
  EXPECT_FALSE(step);
  // Chaining on a failed step has to be harmless. If third() were still scheduled it would write
  // to the list, which must be empty at the end.
  step.then(&Stepper::third);
  seconds(0.5f);
  EXPECT_TRUE(e.log().contains("missing in the scene: \"nowhere\""));
  EXPECT_TRUE(done.empty());
}

TEST_F(StepsTest, ASuccessorDoesNotRunOnceItsControllerIsGone) {
  struct Case {
    const char* name;
    bool destroyObject;
    bool duringPause;
  };
  for (const Case c : {Case{"controller removed during the tween", false, false},
                       Case{"controller's object destroyed during the tween", true, false},
                       Case{"controller removed during the pause", false, true}}) {
    Engine e2{{}};
    GameObject& b = e2.createObject("box");
    GameObject& ctl = e2.createObject("controller");
    Stepper& st = ctl.addComponent<Stepper>();
    std::vector<std::string> out;
    st.done = &out;
    st.first();
    auto run = [&](float t) {
      for (int i = 0; i < static_cast<int>(t * 60.f + 0.5f); ++i) e2.frame(1.f / 60);
    };
    // 0.8 s is past the 0.75 s at which second() runs, so the pause is pending; 0.4 s is still
    // inside the tween.
    if (c.duringPause) run(0.8f);
    else run(0.4f);
    const std::size_t before = out.size();
    if (c.destroyObject) e2.destroy(ctl);
    else e2.destroy(st);
    // Two seconds cover whatever was left of the tween and the pause, so a successor that had
    // survived would have shown up by now.
    run(2.f);
    EXPECT_EQ(b.transform.localPosition.x, 2.f) << c.name << ": the tween itself runs on";
    EXPECT_EQ(before, c.duringPause ? 1u : 0u) << c.name;
    EXPECT_EQ(out.size(), before) << c.name << ": nothing ran after the controller went";
  }
}

}  // namespace
