// Screw and glue detectors: which contact reacts, what the reaction does to tool and target, the
// snap and glue tables, and the completion steps that reach the scene controllers.
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "kit/CollisionScript.h"
#include "kit/DragBase.h"
#include "kit/KitFixture.h"
#include "kit/col_script.h"
#include "kit/screw_script.h"
#include "platform/Audio.h"
#include "platform/Fields.h"
#include "platform/Particles.h"

using namespace eng;
using kittest::KitFixture;

namespace {

// Feeds contacts to the screw and glue detectors and follows each reaction from the touch to the
// controller's callback. A probe under a controller's object name records which method was called,
// while the fixture supplies the sounds, particles, arrows and pointers that a reaction looks for.
// A test sets the counter that says which target is due, makes a tool and targets with the
// matching names, and touches them. It checks what changes at once, then lets the spin or glide
// run out and checks the completion call.
class ControllerProbe : public Component {
  ENG_COMPONENT(ControllerProbe)
 public:
  std::vector<std::string> calls;
  void rePosTool() { calls.push_back("rePosTool"); }
  void rePosDriver() { calls.push_back("rePosDriver"); }
  void rePosSD() { calls.push_back("rePosSD"); }
};

// The detectors cannot know this local type, so they reach its methods through the names
// registered here.
ENG_REFLECT(ControllerProbe) {
  r.method("rePosTool", &ControllerProbe::rePosTool);
  r.method("rePosDriver", &ControllerProbe::rePosDriver);
  r.method("rePosSD", &ControllerProbe::rePosSD);
}

using Lines = std::vector<std::string>;

struct DetectorTest : KitFixture {
  AudioSource* fx = nullptr;
  AudioSource* loop = nullptr;
  ParticleSystem* taskParticles = nullptr;
  AudioSource* taskSound = nullptr;

  // Runs after KitFixture's own constructor, so the engine `e` is ready, and before each test's
  // body.
  DetectorTest() {
    GameObject& sm = e.createObject("sound");
    fx = &e.createObject("fx", &sm.transform).addComponent<AudioSource>();
    loop = &e.createObject("loop", &sm.transform).addComponent<AudioSource>();
    auto& m = sm.addComponent<SoundManager>();
    m.effectSource = fx;
    m.loopSource = loop;
    m.screwSound = e.resources().clip("audio/screw");
    m.arrayOfCheerUps = {e.resources().clip("audio/great"), e.resources().clip("audio/perfect")};
    GameObject& task = e.createObject("task");
    taskParticles = &task.addComponent<ParticleSystem>();
    taskSound = &task.addComponent<AudioSource>();
    taskSound->clip = e.resources().clip("audio/task");
    // Twelve markers: arrw_1 to arrw_4, pointer_1 to pointer_4 and pointer1 to pointer4. The two
    // pointer spellings are different objects, and the tests check both.
    for (const char* prefix : {"arrw_", "pointer_", "pointer"})
      for (int n = 1; n <= 4; ++n) spriteObject(prefix + std::to_string(n));
    // Both counters outlive a single test, so each test starts again from the first target.
    GameManager::Instance().toolCount = 1;
    kit::BackScrewCount::screwCount = 1;
  }

  // The name decides whether a detector finds the probe: the tests use s3_Screen, s5_Broken and
  // TV.
  ControllerProbe& controller(const std::string& name) {
    return e.createObject(name).addComponent<ControllerProbe>();
  }
  // A tool in the player's hand, with a tip child when `tip` is given.
  GameObject& tool(const std::string& name, const std::string& tip = "") {
    GameObject& t = box(name, {-3, 2, 0});
    t.addComponent<kit::DragBase>();
    if (!tip.empty()) box(tip, {0.4f, 0, 0}, {0.2f, 0.2f}, &t.transform);
    return t;
  }
  template <class D>
  GameObject& target(const std::string& name, Vec3 at = {0, 0, 0}) {
    GameObject& s = box(name, at);
    s.addComponent<RigidBody>();
    s.addComponent<D>();
    return s;
  }
  template <class D>
  void touch(GameObject& targetObject, GameObject& by) {
    e.log().clear();
    targetObject.getComponent<D>()->onTriggerEnter(*by.getComponent<BoxCollider>());
  }
  Lines logLines() {
    Lines out;
    for (const auto& l : e.log().lines()) out.push_back(l.text);
    return out;
  }
  // True only when both parts are gone; a target that lost just one of them counts as neither
  // switched off nor untouched.
  static bool switchedOff(const GameObject& o) {
    return !o.getComponent<RigidBody>() && !o.getComponent<BoxCollider>();
  }
  static bool inHand(const GameObject& t) { return t.getComponent<kit::DragBase>() && t.getComponent<BoxCollider>(); }
};

TEST_F(DetectorTest, ScreenScrewThatIsNotDueOnlyLogsAndTheDueOneIsUnscrewed) {
  auto& ctl = controller("s3_Screen");
  GameObject& driver = tool("item2", "col");
  GameObject& tip = *e.find("col");
  GameObject& screw2 = target<CollisionScript>("screw2");
  GameObject& screw3 = target<CollisionScript>("screw3");
  // Makes screw2 the due one, so screw3 is a valid name at the wrong time.
  GameManager::Instance().toolCount = 2;

  touch<CollisionScript>(screw3, tip);
  // The same two lines appear whether or not the contact reacts, so the log alone does not tell a
  // reaction from a refusal.
  EXPECT_EQ(logLines(), (Lines{"Trigger screw3", "crack1*******"}));
  EXPECT_TRUE(inHand(driver));
  EXPECT_NE(screw3.getComponent<CollisionScript>(), nullptr);
  EXPECT_FALSE(switchedOff(screw3));

  touch<CollisionScript>(screw2, tip);
  EXPECT_EQ(logLines(), (Lines{"Trigger screw2", "crack1*******"}));
  EXPECT_FALSE(driver.getComponent<kit::DragBase>());
  EXPECT_FALSE(driver.getComponent<BoxCollider>());
  EXPECT_TRUE(switchedOff(screw2));
  EXPECT_EQ(screw2.getComponent<CollisionScript>(), nullptr) << "the screen screw loses its detector too";
  // The target stands at the origin, so this place can only come from the snap table's entry for
  // screw 2.
  EXPECT_EQ(driver.transform.localPosition, Vec3(-3.02f, -1.55f, 0));
  EXPECT_FLOAT_EQ(alphaOf("arrw_2"), 0.f);
  EXPECT_FLOAT_EQ(alphaOf("pointer_2"), 0.f);
  // The next screw's pointer is left as it was; the detector hides just the markers of its own
  // number.
  EXPECT_FLOAT_EQ(alphaOf("pointer_3"), 1.f);
  EXPECT_TRUE(taskParticles->isPlaying()) << "full task feedback";
  EXPECT_TRUE(taskSound->isPlaying());
  EXPECT_EQ(fx->oneShotsPlaying(), 1);

  seconds(0.6f);
  EXPECT_TRUE(ctl.calls.empty()) << "the controller hears of it when the 0.7 s spin ends";
  EXPECT_GT(std::abs(driver.transform.localEulerAngles().y - 0.f), 1.f) << "the driver spins about y";
  // 0.6 and 0.15 make 0.75 s, just past the spin's end.
  seconds(0.15f);
  EXPECT_EQ(ctl.calls, (Lines{"rePosTool"}));
  EXPECT_EQ(GameManager::Instance().toolCount, 2) << "the detector never advances the number";
}

TEST_F(DetectorTest, ScrewdriverBodyNamedLikeTheGlueToolMatchesTheGlueRuleButDoesNotReact) {
  controller("s3_Screen");
  GameObject& driver = tool("item2", "col");
  GameObject& screw1 = target<CollisionScript>("screw1");
  // The tool's body touches here, not its tip. "item2" is also what the glue tool is called in the
  // next test, but there the targets are named col1 to col4.
  touch<CollisionScript>(screw1, driver);
  EXPECT_EQ(logLines(), (Lines{"Trigger screw1", "crack1*******"}));
  EXPECT_TRUE(inHand(driver));
  EXPECT_FALSE(switchedOff(screw1));
}

TEST_F(DetectorTest, GlueToolGlidesAlongTheEdgeOfTheDeviceAndTheNextPointStepSwitchesThePointOff) {
  struct Case {
    int device, n;
    Vec2 from, to;
  };
  // Device and point number choose the row. For device 1, point 1 the tool snaps to x 2.01 and
  // glides to -3.49 at a constant y of 1.83, so halfway it is at (2.01 - 3.49) / 2 = -0.74.
  const Case cases[] = {
      {1, 1, {2.01f, 1.83f}, {-3.49f, 1.83f}},
      {1, 4, {2.09f, -1.36f}, {2.09f, 1.79f}},
      {2, 2, {-1.99f, 1.56f}, {-1.99f, -2.58f}},
      {2, 3, {-1.97f, -2.57f}, {0.66f, -2.57f}},
  };
  auto& ctl = controller("s5_Broken");
  ParticleSystem& glueFx = e.createObject("glue").addComponent<ParticleSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE("device " + std::to_string(c.device) + ", point " + std::to_string(c.n));
    ctl.calls.clear();
    // selectionCheck picks the device's table and toolCount the due point, so both must be set
    // before the touch.
    GameManager::Instance().selectionCheck = c.device;
    GameManager::Instance().toolCount = c.n;
    GameObject& glueTool = tool("item2");
    GameObject& point = target<CollisionScript>("col" + std::to_string(c.n));
    touch<CollisionScript>(point, glueTool);
    EXPECT_EQ(logLines(), (Lines{"Trigger " + point.name, "crack1*******"}));
    EXPECT_FALSE(glueTool.getComponent<kit::DragBase>());
    EXPECT_FALSE(glueTool.getComponent<BoxCollider>()) << "so a second touch during the glide cannot happen";
    EXPECT_FALSE(switchedOff(point)) << "the point keeps its collider until nextPoint";
    EXPECT_TRUE(glueFx.isPlaying());
    // The tool jumps to the start of the edge at once, before any frame has run.
    EXPECT_EQ(glueTool.transform.localPosition, Vec3(c.from, 0));
    EXPECT_FLOAT_EQ(alphaOf("arrw_" + std::to_string(c.n)), 0.f);
    EXPECT_FLOAT_EQ(alphaOf("pointer" + std::to_string(c.n)), 0.f);
    // Half of a two second glide; the 1.05 s further down carry it just past the end.
    seconds(1.f);
    const Vec3 half = glueTool.transform.localPosition;
    EXPECT_NEAR(half.x, (c.from.x + c.to.x) / 2, 0.02f);
    EXPECT_NEAR(half.y, (c.from.y + c.to.y) / 2, 0.02f);
    EXPECT_TRUE(ctl.calls.empty());
    seconds(1.05f);
    EXPECT_NEAR(glueTool.transform.localPosition.x, c.to.x, 1e-4f);
    EXPECT_NEAR(glueTool.transform.localPosition.y, c.to.y, 1e-4f);
    EXPECT_EQ(ctl.calls, (Lines{"rePosTool"}));
    EXPECT_TRUE(switchedOff(point));
    EXPECT_EQ(point.getComponent<CollisionScript>(), nullptr);
    EXPECT_FALSE(glueFx.isEmitting());
    // The next round makes another "item2" in the same engine, so this one must not be left to be
    // found by that name.
    e.destroy(glueTool);
    e.destroy(point);
    for (int n = 1; n <= 4; ++n) kit::showWhite(e, "arrw_" + std::to_string(n), 1.f);
  }
}

TEST_F(DetectorTest, BackScrewUsesTheBrokenScreenCounterAndACheerUpAloneThenTheScrewLoop) {
  auto& ctl = controller("s5_Broken");
  GameObject& driver = tool("item3", "drivercol");
  // A tilt to begin with, without which the check for a reset rotation would prove less.
  driver.transform.localRotation = quatFromEuler({0, 0, 30});
  GameObject& tip = *e.find("drivercol");
  GameObject& screw3a = target<CollisionScript>("screw3a");
  GameManager::Instance().toolCount = 1;  // not what the back screws follow
  // screw3a is due by this counter and not by toolCount, which is 1, so a detector that read the
  // wrong one would not react.
  kit::BackScrewCount::screwCount = 3;

  touch<CollisionScript>(screw3a, tip);
  EXPECT_TRUE(switchedOff(screw3a));
  EXPECT_EQ(driver.transform.localPosition, Vec3(-3.64f, -2.35f, 0));
  EXPECT_FALSE(taskParticles->isPlaying()) << "a cheer-up clip alone";
  EXPECT_FALSE(taskSound->isPlaying());
  // One clip at the touch; the total of two shots at the end of the test leaves one more for the
  // completion.
  EXPECT_EQ(fx->oneShotsPlaying(), 1);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(loop->clip, SoundManager::instance->screwSound);
  EXPECT_FLOAT_EQ(alphaOf("pointer_3"), 0.f);
  EXPECT_FLOAT_EQ(alphaOf("pointer3"), 0.f);

  seconds(0.75f);
  EXPECT_EQ(ctl.calls, (Lines{"rePosDriver"}));
  EXPECT_EQ(driver.transform.localRotation, Quat(1, 0, 0, 0)) << "rotation reset before the controller runs";
  EXPECT_FALSE(loop->isPlaying());
  // The clip is taken off the loop source as well, not just stopped.
  EXPECT_FALSE(loop->clip);
  EXPECT_EQ(sounds.shots(), 2) << "a second cheer-up at the end";
}

TEST_F(DetectorTest, TvScrewsOutAndInSnapSpinAndReport) {
  auto& ctl = controller("TV");
  GameObject& driver = tool("item1", "col");
  GameObject& tip = *e.find("col");
  // The first half takes screw4 out through col_script; the second puts screw1a in through
  // screw_script, with the same driver and probe.
  GameManager::Instance().toolCount = 4;

  GameObject& out = target<col_script>("screw4");
  touch<col_script>(out, tip);
  EXPECT_EQ(logLines(), (Lines{"Trigger screw4", "crack1*******"}));
  EXPECT_TRUE(switchedOff(out));
  EXPECT_NE(out.getComponent<col_script>(), nullptr) << "the TV detectors keep their component";
  EXPECT_EQ(driver.transform.localPosition, Vec3(2.31f, -1.38f, 0));
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_FLOAT_EQ(alphaOf("pointer_4"), 0.f);
  seconds(0.75f);
  EXPECT_EQ(ctl.calls, (Lines{"rePosTool"}));
  // Here the feedback is checked after the spin, while the screen screw gives its own at the
  // touch.
  EXPECT_TRUE(taskParticles->isPlaying());
  EXPECT_FALSE(taskSound->isPlaying()) << "short feedback: no task sound";
  EXPECT_FALSE(loop->isPlaying());

  // Emptied so that rePosSD has to stand alone in the list below.
  ctl.calls.clear();
  taskParticles->stop();
  driver.addComponent<kit::DragBase>();
  GameManager::Instance().toolCount = 1;
  GameObject& in = target<screw_script>("screw1a");
  GameObject& wrong = target<screw_script>("screw1");
  // The number is the due one and only the suffix is missing, so the name alone makes the detector
  // refuse.
  touch<screw_script>(wrong, tip);
  EXPECT_FALSE(switchedOff(wrong)) << "screw_script targets are named with the \"a\"";
  touch<screw_script>(in, tip);
  EXPECT_TRUE(switchedOff(in));
  EXPECT_EQ(driver.transform.localPosition, Vec3(-2.41f, 1.08f, 0));
  seconds(0.75f);
  EXPECT_EQ(ctl.calls, (Lines{"rePosSD"}));
  EXPECT_TRUE(taskSound->isPlaying()) << "full feedback";
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(DetectorTest, AfterTheFourthTargetEveryRuleStaysInert) {
  controller("s3_Screen");
  controller("TV");
  GameObject& driver = tool("item2", "col");
  GameObject& tip = *e.find("col");
  // Five matches the names screw5 below, so it is the lack of a fifth table entry, not a wrong
  // number, that has to keep the detectors still. Both counters are set because CollisionScript
  // follows one or the other, depending on the screw.
  GameManager::Instance().toolCount = 5;
  kit::BackScrewCount::screwCount = 5;
  GameObject& s = target<CollisionScript>("screw5");
  GameObject& t = target<col_script>("screw5", {3, 0, 0});
  touch<CollisionScript>(s, tip);
  touch<col_script>(t, tip);
  EXPECT_FALSE(switchedOff(s));
  EXPECT_FALSE(switchedOff(t));
  EXPECT_TRUE(inHand(driver));
}

TEST_F(DetectorTest, CarryingTheDriverTipOntoTheDueScrewReactsThroughTriggerContacts) {
  auto& ctl = controller("s3_Screen");
  GameObject& driver = tool("item2", "col");
  // This test goes through the physics instead of touch(), so the tip has to be a trigger for the
  // contact to be reported.
  e.find("col")->getComponent<BoxCollider>()->isTrigger = true;
  GameObject& screw1 = target<CollisionScript>("screw1", {2, 0, 0});
  frames(1);
  e.log().clear();
  press({-3, 2});
  // Forty steps of 0.125 right and 0.05 down lead from (-3, 2) to the screw at (2, 0). The loop
  // ends at the first reaction, and the check after it fails if none came.
  for (int i = 1; i <= 40 && !switchedOff(screw1); ++i)
    hold({-3 + 0.125f * static_cast<float>(i), 2 - 0.05f * static_cast<float>(i)});
  EXPECT_TRUE(switchedOff(screw1));
  EXPECT_TRUE(e.log().contains("Trigger screw1"));
  // Let go far from the snapped place: the reaction has already taken the tool from the hand, so
  // it must stay at the table's position for screw 1.
  release({0, 0});
  seconds(0.8f);
  EXPECT_EQ(ctl.calls, (Lines{"rePosTool"}));
  EXPECT_EQ(driver.transform.localPosition, Vec3(2.98f, -1.55f, 0)) << "a release no longer moves it";
}

}  // namespace
