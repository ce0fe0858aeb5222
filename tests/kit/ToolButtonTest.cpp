// The tool button: taps that complete or slide off, blocking colliders, numbers, run-time messages,
// the scale pulse, frames and sounds, and the enabled state.
#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/ToolButton.h"
#include "platform/Audio.h"
#include "platform/Fields.h"

using namespace eng;
using kittest::KitFixture;

namespace {

// Stands in for the game controller: it records each message in order of arrival, so a test can
// compare the whole sequence and not just a count.
class Receiver : public Component {
  ENG_COMPONENT(Receiver)
 public:
  std::vector<std::string> got;
  // When set, up() disables this button while the button's own release message is still being
  // delivered.
  ToolButton* disableOnUp = nullptr;
  void down() { got.push_back("down"); }
  void up() {
    got.push_back("up");
    if (disableOnUp) disableOnUp->setEnabled(false);
  }
  void other() { got.push_back("other"); }
  void tapBtn(int n) { got.push_back("tapBtn " + std::to_string(n)); }
};

// The button is given its messages as strings, so a handler can be reached only under the name
// registered here. tapBtn is the one that takes a number.
ENG_REFLECT(Receiver) {
  r.method("down", &Receiver::down);
  r.method("up", &Receiver::up);
  r.method("other", &Receiver::other);
  r.method("tapBtn", &Receiver::tapBtn);
}

using Got = std::vector<std::string>;

// Members are initialised in the order they are declared, so the target exists before its receiver
// and the button's object before the button.
struct ToolButtonTest : KitFixture {
  GameObject& target = e.createObject("controller");
  Receiver& rx = target.addComponent<Receiver>();
  GameObject& btnObject = box("btn", {0, 0, 0});
  ToolButton& btn = btnObject.addComponent<ToolButton>();
  int downs = 0, ups = 0, pressed = 0, autoFires = 0;

  ToolButtonTest() {
    btn.targetObject = &target;
    btn.TouchDown = "down";
    btn.TouchUp = "up";
    // A scale of 1 leaves out the wait for the pulse, so the messages arrive in the same frame as
    // the press or release. The pulse tests set another value.
    btn.targetScale = 1;
    btn.ButtonDownEvent.add([this](ToolButton&) { ++downs; });
    btn.ButtonUpEvent.add([this](ToolButton&) { ++ups; });
    btn.ButtonPressedEvent.add([this](ToolButton&) { ++pressed; });
    btn.ButtonAutoFireEvent.add([this](ToolButton&) { ++autoFires; });
    // The button must have started before the first press; the frame is run here, after the fields
    // are filled in, so that start sees them.
    frames(1);  // start
  }
  // After a completed tap the button ignores presses for a short while. Tests that tap again must
  // let this time pass, or the second tap sends nothing.
  void waitOutPress() { seconds(0.4f); }
};

TEST_F(ToolButtonTest, TapSendsPressThenReleaseInTheFramesOfPressAndRelease) {
  press({0.1f, 0.1f});
  EXPECT_EQ(rx.got, (Got{"down"}));
  EXPECT_TRUE(btn.buttonDown);
  // Moving within the control is not a slide off: no further message is sent, while the auto-fire
  // event goes on at least once for each of the five frames.
  hold({0.2f, 0.1f}, 5);
  EXPECT_EQ(rx.got, (Got{"down"}));
  EXPECT_GE(autoFires, 5);
  release({0.2f, 0.1f});
  EXPECT_EQ(rx.got, (Got{"down", "up"}));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(pressed, 1);
}

TEST_F(ToolButtonTest, TapThatEndsOffTheControlSendsOnlyThePressMessage) {
  press({0, 0});
  hold({3, 0}, 3);
  release({3, 0});
  EXPECT_EQ(rx.got, (Got{"down"}));
  EXPECT_EQ(pressed, 0);
  EXPECT_FALSE(btn.buttonDown) << "the handler ends at once when released off the control";
  // A release off the control leaves no pressed wait behind, so this tap works at once, with no
  // waitOutPress() before it.
  tap({0, 0});
  EXPECT_EQ(rx.got, (Got{"down", "down", "up"}));
}

TEST_F(ToolButtonTest, SlidingOffAndBackThenReleasingOnItSendsEachMessageOnce) {
  press({0, 0});
  hold({3, 0}, 3);
  EXPECT_FALSE(btn.held());
  hold({0.3f, 0}, 3);
  EXPECT_TRUE(btn.held());
  // The second trip off and back shows that the events repeat while the messages do not: three
  // downs and three ups, but one "down" and one "up".
  hold({3, 3}, 2);
  hold({0, 0.2f}, 2);
  release({0, 0.2f});
  EXPECT_EQ(rx.got, (Got{"down", "up"}));
  EXPECT_EQ(downs, 3) << "the first press and each slide back on";
  EXPECT_EQ(ups, 3) << "each slide off and the release";
  EXPECT_EQ(pressed, 1);
}

TEST_F(ToolButtonTest, PressAndReleaseMessagesCarryTheNumberWhenItIsNotZero) {
  struct Case {
    int number;
    std::string touchUp;
    Got expected;
  };
  const Case cases[] = {
      {0, "up", {"down", "up"}},
      {2, "tapBtn", {"down", "tapBtn 2"}},
      {0, "tapBtn", {"down"}},  // a one-argument step is not called without a number
      {3, "", {"down"}},        // an empty release message sends nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("number " + std::to_string(c.number) + ", release \"" + c.touchUp + "\"");
    // The button and receiver are shared by all the cases, so the record is cleared here and the
    // pressed wait is run out at the end of each pass.
    rx.got.clear();
    btn.ObjectNumber = c.number;
    btn.TouchUp = c.touchUp;
    tap({0, 0});
    EXPECT_EQ(rx.got, c.expected);
    waitOutPress();
  }
}

TEST_F(ToolButtonTest, ReleaseMessageWrittenAtRunTimeIsWhatTheNextTapCalls) {
  tap({0, 0});
  btn.TouchUp = "other";
  waitOutPress();
  tap({0, 0});
  EXPECT_EQ(rx.got, (Got{"down", "up", "down", "other"}));
}

// A smaller z is nearer to the camera. A collider 0.05 in front is beyond the 0.01 tolerance and
// blocks the press, while one 0.005 in front counts as level with the button and lets it through.
TEST_F(ToolButtonTest, ColliderInFrontBlocksThePressUnlessItIsWithinAHundredthOrOffTheRay) {
  struct Case {
    const char* what;
    Vec3 at;
    bool enabled;
    bool blocks;
  };
  const Case cases[] = {
      {"one unit in front", {0, 0, -1}, true, true},
      {"0.05 in front", {0, 0, -0.05f}, true, true},
      {"0.005 in front", {0, 0, -0.005f}, true, false},
      {"behind", {0, 0, 1}, true, false},
      {"in front but beside the pointer", {2, 0, -1}, true, false},
      {"in front but disabled", {0, 0, -1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rx.got.clear();
    GameObject& blocker = box("blocker", c.at);
    blocker.getComponent<BoxCollider>()->setEnabled(c.enabled);
    tap({0, 0});
    EXPECT_EQ(rx.got, (c.blocks ? Got{} : Got{"down", "up"}));
    // Without this the blocker of one case would still stand in front of the button in the next.
    e.destroy(blocker);
    waitOutPress();
  }
}

TEST_F(ToolButtonTest, DisabledButtonIgnoresThePointerAndReenablingClearsTheHeldFlag) {
  btn.setEnabled(false);
  tap({0, 0});
  EXPECT_TRUE(rx.got.empty());
  // Sets up the stale state by hand: if enabling did not clear the flag, the button would come
  // back looking held.
  btn.buttonDown = true;  // as left by a press handler that was still running when it was disabled
  btn.setEnabled(true);
  EXPECT_FALSE(btn.buttonDown);
  tap({0, 0});
  EXPECT_EQ(rx.got, (Got{"down", "up"}));
}

TEST_F(ToolButtonTest, DisablingFromInsideTheReleaseMessageLetsTheHandlerFinish) {
  GameObject& o = box("btn2", {0, 2, 0});
  auto& s = sprite(o);
  // The frames carry their folder while the button's fields below name only the last part, so the
  // lookup has to match "btn_round" to "ui/btn_round".
  s.frames = {"ui/btn_round", "ui/btn_wide"};
  ToolButton& b = o.addComponent<ToolButton>();
  b.targetObject = &target;
  b.TouchUp = "up";
  b.targetScale = 1;
  b.buttonUpSprite = "btn_round";
  b.buttonPressedSprite = "btn_wide";
  // The receiver is shared with the fixture's button, but only this button is disabled, and from
  // within its own up message.
  rx.disableOnUp = &b;
  frames(1);
  tap({0, 2});
  // No press message was set on this button, so the release message is the only one recorded.
  EXPECT_EQ(rx.got, (Got{"up"}));
  EXPECT_FALSE(b.enabled());
  EXPECT_EQ(s.sprite, "ui/btn_wide");
  seconds(0.35f);
  EXPECT_EQ(s.sprite, "ui/btn_round") << "the pressed wait and the frame change still happen";
  EXPECT_FALSE(b.buttonDown);
  // The handler has finished and the flag is clear, so it is the disabled state alone that makes
  // this tap go unheard.
  tap({0, 2});
  EXPECT_EQ(rx.got, (Got{"up"}));
}

TEST_F(ToolButtonTest, WithMultiTouchOffTheMousePathTakesTheTap) {
  // The same slide off and back as with touch has to give the same two messages when the pointer
  // is read as a mouse.
  e.input().multiTouchEnabled = false;
  press({0, 0});
  hold({3, 0}, 2);
  hold({0, 0}, 2);
  release({0, 0});
  EXPECT_EQ(rx.got, (Got{"down", "up"}));
}

TEST_F(ToolButtonTest, SecondTapDuringThePressedWaitIsIgnored) {
  tap({0, 0});
  // This tap falls inside the wait that follows the first one. It is dropped and not queued, as
  // the count after the wait shows.
  tap({0, 0});
  EXPECT_EQ(rx.got, (Got{"down", "up"}));
  seconds(0.3f);
  tap({0, 0});
  EXPECT_EQ(rx.got, (Got{"down", "up", "down", "up"}));
}

TEST_F(ToolButtonTest, ScalePulseRunsInRealTimeBeforeThePressMessageAndReturnsToTheDefault) {
  btn.targetScale = 1.1f;
  // A scale other than 1 shows that the pulse multiplies the object's own scale: x goes from 2 to
  // 2 * 1.1 = 2.2, and z from 1 to 1.1.
  btnObject.transform.localScale = {2, 2, 1};
  e.time().timeScale = 0;  // the pulse and the waits run in real time
  press({0, 0});
  EXPECT_TRUE(rx.got.empty()) << "the press message waits for the pulse";
  hold({0, 0}, 4);
  EXPECT_EQ(rx.got, (Got{"down"}));
  EXPECT_NEAR(btnObject.transform.localScale.x, 2.2f, 1e-5f);
  EXPECT_NEAR(btnObject.transform.localScale.z, 1.1f, 1e-5f);
  release({0, 0});
  EXPECT_EQ(rx.got, (Got{"down"})) << "the release message waits for the shrink";
  frames(4);
  EXPECT_EQ(rx.got, (Got{"down", "up"}));
  // The shrink goes back to the scale the object had before the press, here 2, and not to 1.
  EXPECT_NEAR(btnObject.transform.localScale.x, 2.f, 1e-5f);
  EXPECT_NEAR(btnObject.transform.localScale.y, 2.f, 1e-5f);
}

TEST_F(ToolButtonTest, SlidingOffShrinksBackWhileStillHeld) {
  btn.targetScale = 1.5f;
  press({0, 0});
  hold({0, 0}, 4);
  EXPECT_NEAR(btnObject.transform.localScale.x, 1.5f, 1e-5f);
  // The pointer is still down here, so the shrink is started by leaving the control and not by the
  // release.
  hold({4, 0}, 5);
  EXPECT_NEAR(btnObject.transform.localScale.x, 1.f, 1e-5f);
  release({4, 0});
  EXPECT_EQ(rx.got, (Got{"down"}));
}

struct ToolButtonStartTest : KitFixture {};

TEST_F(ToolButtonStartTest, StartLooksUpFramesAddsAThinColliderAndASilentSourceWhenSoundsAreSet) {
  // Made without the box() helper so that the object has no collider; the one found below was
  // added by the button's start.
  GameObject& o = e.createObject("btn");
  auto& s = sprite(o);
  s.sprite = "ui/btn_round";
  s.frames = {"ui/btn_round", "ui/btn_play", "ui/btn_wide"};
  auto& b = o.addComponent<ToolButton>();
  b.buttonDownSprite = "btn_play";
  b.buttonPressedSprite = "ui/btn_wide";
  b.buttonUpSprite = "";
  b.buttonDownSound = e.resources().clip("audio/click1");
  b.targetScale = 1;
  frames(1);
  EXPECT_EQ(b.sprite, &s);
  // The ids are positions in the frames list, found with or without the folder in the name. An
  // empty name gives -1, meaning no frame.
  EXPECT_EQ(b.buttonDownSpriteId, 1);
  EXPECT_EQ(b.buttonPressedSpriteId, 2);
  EXPECT_EQ(b.buttonUpSpriteId, -1);
  auto* box = o.getComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->size.z, 0.2f);
  EXPECT_GT(box->size.x, 0.f);
  auto* src = o.getComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  // The source must be added silent; the press then plays the click on it as a one-shot.
  EXPECT_FALSE(src->isPlaying());

  press({0, 0});
  EXPECT_EQ(s.sprite, "ui/btn_play");
  EXPECT_EQ(src->oneShotsPlaying(), 1);
  release({0, 0});
  EXPECT_EQ(s.sprite, "ui/btn_wide");
  seconds(0.35f);
  EXPECT_EQ(s.sprite, "ui/btn_wide") << "an unset up frame leaves the sprite alone";
}

TEST_F(ToolButtonStartTest, NoSoundsMeansNoAudioSourceAndAMissingTargetSendsNothing) {
  GameObject& o = box("btn", {0, 0, 0});
  // The release message is named but no target object is set. The tap must still run to its end
  // and clear the held flag.
  auto& b = o.addComponent<ToolButton>();
  b.TouchUp = "up";
  b.targetScale = 1;
  frames(1);
  tap({0, 0});
  EXPECT_EQ(o.getComponent<AudioSource>(), nullptr);
  seconds(0.35f);
  EXPECT_FALSE(b.buttonDown);
}

}  // namespace
