// Trigger contacts, projected shapes, sprite fitting and ray casts.
#include <gtest/gtest.h>

#include "support/AssetBytes.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

namespace {

using namespace eng;
using Log = std::vector<std::string>;

// Writes every trigger notice into a shared log as "<own object> <what> <other collider's object>".
class TriggerLog : public Component {
  ENG_COMPONENT(TriggerLog)
 public:
  // Not owned, and used without a null check, so it must be set before the first contact.
  Log* log = nullptr;
  // When false, stay notices are dropped, so a test that runs many steps can compare enters and
  // exits alone.
  bool stays = true;
  void onTriggerEnter(BoxCollider& other) override { note("enter", other); }
  void onTriggerStay(BoxCollider& other) override {
    if (stays) note("stay", other);
  }
  void onTriggerExit(BoxCollider& other) override { note("exit", other); }

 private:
  // The line starts with the object that holds this logger. On a body above the collider that is
  // the body's object, not the collider's.
  void note(const char* what, BoxCollider& other) {
    log->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
  }
};
ENG_REFLECT(TriggerLog) {}

// Destroys whatever enters it, as a detector that takes the tool away does.
class Eater : public Component {
  ENG_COMPONENT(Eater)
 public:
  // The destruction happens inside the notice, while the physics step still has other notices to
  // give out.
  void onTriggerEnter(BoxCollider& other) override { engine().destroy(other.gameObject()); }
};
ENG_REFLECT(Eater) {}

// A 1 x 1 box collider (depth 0.2) on a new object, with a rigid body if asked, logging into `log`.
GameObject& addBox(Engine& e, const std::string& name, Vec3 pos, bool trigger, bool body, Log* log,
                   Transform* parent = nullptr) {
  GameObject& o = e.createObject(name, parent);
  // The position is local, so for a box with a parent it is an offset from that parent.
  o.transform.localPosition = pos;
  auto& c = o.addComponent<BoxCollider>();
  c.size = {1.f, 1.f, 0.2f};
  c.isTrigger = trigger;
  if (body) o.addComponent<RigidBody>();
  // Without a log no logger is added, which suits tests that only count contacts or want one side
  // silent.
  if (log) o.addComponent<TriggerLog>().log = log;
  return o;
}

// The object must already have a TriggerLog, as boxes made with a log do.
void noStays(GameObject& o) { o.getComponent<TriggerLog>()->stays = false; }

class PhysicsTest : public ::testing::Test {
 protected:
  Engine e{{}};
  Log log;

  GameObject& box(const std::string& name, Vec3 pos, bool trigger, bool body, Transform* parent = nullptr) {
    return addBox(e, name, pos, trigger, body, &log, parent);
  }
  // Runs one fixed step directly, with no frame around it, so a test decides exactly how many
  // steps happen between two changes.
  void step() { e.physics().fixedStep(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(1.f / 60);
  }
};

TEST_F(PhysicsTest, EnterThenStayEachStepThenExit) {
  // The sensor supplies both the trigger and the body. The tool has neither, yet it hears of the
  // contact as well.
  box("sensor", {0, 0, 0}, true, true);
  GameObject& tool = box("tool", {5, 0, 0}, false, false);
  step();
  EXPECT_TRUE(log.empty());

  // The tool now covers x 0 to 1 and the sensor -0.5 to 0.5, so they overlap by half.
  tool.transform.localPosition = {0.5f, 0, 0};
  // The step that finds a new contact gives enter only; stay begins with the next one.
  step();
  EXPECT_EQ(log, (Log{"sensor enter tool", "tool enter sensor"}));
  log.clear();
  step();
  step();
  EXPECT_EQ(log, (Log{"sensor stay tool", "tool stay sensor", "sensor stay tool", "tool stay sensor"}));
  log.clear();

  tool.transform.localPosition = {5, 0, 0};
  step();
  EXPECT_EQ(log, (Log{"sensor exit tool", "tool exit sensor"}));
  log.clear();
  // The exit came in the step before, and a pair that is apart gives nothing more.
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.physics().contactCount(), 0u);
}

TEST_F(PhysicsTest, StaysComeOncePerFixedStepNotPerFrame) {
  box("sensor", {0, 0, 0}, true, true);
  // The tool has no logger, so each step adds a single line and the log's size can be compared
  // with the number of steps.
  addBox(e, "tool", {0, 0, 0}, false, false, nullptr);
  const double before = e.time().fixedTime;
  frames(6);
  // The fixed time gained, divided by the step length, is the number of steps; rounding absorbs
  // the floating-point error.
  const long steps = std::lround((e.time().fixedTime - before) / e.time().fixedDeltaTime);
  EXPECT_EQ(steps, 5);  // 6 frames of 1/60 s hold 5 steps of 0.02 s
  ASSERT_EQ(static_cast<long>(log.size()), steps);
  EXPECT_EQ(log.front(), "sensor enter tool");
  // The first step gave the enter, so the other four are stays.
  for (std::size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i], "sensor stay tool");
}

TEST_F(PhysicsTest, PairQualifiesOnlyWithATriggerAndABody) {
  // Where the rigid body sits. In the last value both boxes hang under one parent with a body, so
  // they count as parts of the same thing.
  enum class Body { None, OnA, OnB, OnParentOfA, DisabledOnA, OneParentForBoth };
  struct Case {
    const char* name;
    bool triggerA, triggerB;
    Body body;
    bool contact;
  };
  // Both boxes lie at the origin in all the cases, so they always overlap and only the trigger and
  // body rules decide.
  const Case cases[] = {
      {"two solids with a body", false, false, Body::OnA, false},
      {"a trigger without any body", true, false, Body::None, false},
      {"a trigger meets a body", true, false, Body::OnB, true},
      {"the body on the trigger itself", true, false, Body::OnA, true},
      {"two triggers", true, true, Body::OnA, true},
      {"the body on an ancestor", true, false, Body::OnParentOfA, true},
      {"a disabled body", true, false, Body::DisabledOnA, false},
      {"both colliders parts of one body", true, false, Body::OneParentForBoth, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case keeps the boxes of earlier cases out of the count.
    Engine eng({});
    GameObject& parent = eng.createObject("parent");
    const bool parentBody = c.body == Body::OnParentOfA || c.body == Body::OneParentForBoth;
    if (parentBody) parent.addComponent<RigidBody>();
    // Box a goes under the parent in both ancestor cases, while b joins it only in the shared one.
    // Otherwise the pair would belong to one body and never touch.
    GameObject& a = addBox(eng, "a", {0, 0, 0}, c.triggerA, c.body == Body::OnA || c.body == Body::DisabledOnA,
                           nullptr, parentBody ? &parent.transform : nullptr);
    addBox(eng, "b", {0, 0, 0}, c.triggerB, c.body == Body::OnB, nullptr,
           c.body == Body::OneParentForBoth ? &parent.transform : nullptr);
    // Disabled before the first step, the body never makes the pair eligible.
    if (c.body == Body::DisabledOnA) a.getComponent<RigidBody>()->setEnabled(false);
    eng.physics().fixedStep();
    EXPECT_EQ(eng.physics().contactCount(), c.contact ? 1u : 0u);
  }
}

TEST_F(PhysicsTest, BodyOnAncestorHearsItsCollidersContacts) {
  GameObject& tool = e.createObject("tool");
  tool.addComponent<RigidBody>();
  // The tool has no collider of its own; it hears through the body that its child's collider
  // belongs to.
  tool.addComponent<TriggerLog>().log = &log;
  box("tip", {0, 0, 0}, true, false, &tool.transform);
  GameObject& screw = box("screw", {0, 0, 0}, false, false);
  step();
  // Each side tells the collider's own object first and then the body's object. The screw is told
  // of "tip", the collider it met, and not of the tool that carries the body.
  EXPECT_EQ(log, (Log{"tip enter screw", "tool enter screw", "screw enter tip"}));
  log.clear();
  step();
  EXPECT_EQ(log, (Log{"tip stay screw", "tool stay screw", "screw stay tip"}));
  log.clear();
  screw.transform.localPosition = {4, 0, 0};
  step();
  EXPECT_EQ(log, (Log{"tip exit screw", "tool exit screw", "screw exit tip"}));
}

TEST_F(PhysicsTest, ContactEndsWithExitToTheSurvivors) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject& sensor, GameObject& tool)> act;
    Log exits;
  };
  // Both sides hear the exit when both colliders still exist on active objects, even if one was
  // disabled or the pair merely stopped being eligible.
  const Log both{"sensor exit tool", "tool exit sensor"};
  // A tool that was deactivated, destroyed or stripped of its collider hears nothing. In the
  // collider case its logger is still there, but the notice goes by way of the collider.
  const Log sensorOnly{"sensor exit tool"};
  const Case cases[] = {
      {"shapes part", [](Engine&, GameObject&, GameObject& t) { t.transform.localPosition = {9, 0, 0}; }, both},
      {"collider disabled", [](Engine&, GameObject&, GameObject& t) { t.getComponent<BoxCollider>()->setEnabled(false); },
       both},
      {"trigger switched off", [](Engine&, GameObject& s, GameObject&) { s.getComponent<BoxCollider>()->isTrigger = false; },
       both},
      {"rigid body removed", [](Engine& e, GameObject& s, GameObject&) { e.destroy(*s.getComponent<RigidBody>()); }, both},
      {"object deactivated", [](Engine&, GameObject&, GameObject& t) { t.setActive(false); }, sensorOnly},
      {"collider removed", [](Engine& e, GameObject&, GameObject& t) { e.destroy(*t.getComponent<BoxCollider>()); },
       sensorOnly},
      {"object destroyed", [](Engine& e, GameObject&, GameObject& t) { e.destroy(t); }, sensorOnly},
      {"sensor's collider removed",
       [](Engine& e, GameObject& s, GameObject&) { e.destroy(*s.getComponent<BoxCollider>()); },
       Log{"tool exit sensor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine eng({});
    Log seen;
    GameObject& sensor = addBox(eng, "sensor", {0, 0, 0}, true, true, &seen);
    GameObject& tool = addBox(eng, "tool", {0, 0, 0}, false, false, &seen);
    noStays(sensor);
    noStays(tool);
    // Three frames are 0.05 s, enough for two fixed steps, so the enter has surely gone out.
    for (int i = 0; i < 3; ++i) eng.frame(1.f / 60);
    ASSERT_EQ(seen, (Log{"sensor enter tool", "tool enter sensor"}));
    seen.clear();
    // The change is made between frames, after contact is established and the log is empty.
    c.act(eng, sensor, tool);
    // Another 0.1 s holds about five steps, so an exit given twice would show up in the log.
    for (int i = 0; i < 6; ++i) eng.frame(1.f / 60);  // removed things are freed along the way
    EXPECT_EQ(seen, c.exits);
    EXPECT_EQ(eng.physics().contactCount(), 0u);
  }
}

// A collider removed when no fixed step follows in its frame still gives its exit, at the end of the
// frame, exactly once; the memory is freed right after.
TEST_F(PhysicsTest, RemovalWithoutAFollowingStepExitsAtEndOfFrame) {
  noStays(box("sensor", {0, 0, 0}, true, true));
  GameObject& tool = box("tool", {0, 0, 0}, false, false);
  frames(3);
  log.clear();
  // With time stopped the next frame has no fixed step, so the exit can come only from the work at
  // the end of the frame.
  e.time().timeScale = 0;  // no fixed steps at all
  e.destroy(tool);
  frames(1);
  EXPECT_EQ(log, (Log{"sensor exit tool"}));
  EXPECT_EQ(e.physics().contactCount(), 0u);
  e.time().timeScale = 1;
  // Time runs again for several steps, and the log must still hold the single exit.
  frames(6);
  EXPECT_EQ(log, (Log{"sensor exit tool"}));
}

TEST_F(PhysicsTest, CallbacksThatDestroyWhatTheyTouchAreSafe) {
  // 0.05 s holds two fixed steps (exits at the second one); 0.03 s one (exits at the end of the frame).
  for (const float frame : {0.05f, 0.03f}) {
    SCOPED_TRACE(frame);
    Engine eng({});
    Log seen;
    GameObject& sensor = addBox(eng, "sensor", {0, 0, 0}, true, true, &seen);
    noStays(sensor);
    // Added after the logger, and the sensor's enter is in the log for both tools even though each
    // is destroyed during that notice.
    sensor.addComponent<Eater>();
    addBox(eng, "tool1", {0, 0, 0}, false, false, &seen);
    addBox(eng, "tool2", {0, 0, 0}, false, false, &seen);
    eng.frame(frame);
    // The tools log nothing themselves: each is destroyed while the sensor is being told, before
    // its own side gets its turn. Destroying tool1 must not cost tool2 its notice in the same
    // step.
    EXPECT_EQ(seen, (Log{"sensor enter tool1", "sensor enter tool2", "sensor exit tool1", "sensor exit tool2"}));
    EXPECT_EQ(eng.find("tool1"), nullptr);
    // A second frame must neither repeat the exits nor bring the destroyed tools back.
    eng.frame(frame);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(eng.physics().contactCount(), 0u);
  }
}

TEST_F(PhysicsTest, NoticesGoOutEntersThenStaysThenExitsBySerial) {
  // Created first, S has the lowest serial, so in each pair its side is told before the other's.
  box("S", {0, 0, 0}, true, true);
  // Created A, B, C but laid out C, B, A from left to right: the order follows creation.
  GameObject& a = box("A", {0.4f, 0, 0}, false, false);
  box("B", {0, 0, 0}, false, false);
  box("C", {-0.4f, 0, 0}, false, false);
  step();
  EXPECT_EQ(log, (Log{"S enter A", "A enter S", "S enter B", "B enter S", "S enter C", "C enter S"}));
  log.clear();

  a.transform.localPosition = {9, 0, 0};
  // D is the newest object, yet its enter leads the list, because all enters go out before the
  // stays and all stays before the exits.
  box("D", {0, 0, 0}, false, false);
  step();
  EXPECT_EQ(log, (Log{"S enter D", "D enter S", "S stay B", "B stay S", "S stay C", "C stay S", "S exit A",
                      "A exit S"}));
}

// A field of every kind of collider (sizes from a point to larger than the field, turned, edge-on,
// parts of one body, triggers and bodies in every mix, some switched off), moved about between steps:
// each step's notices are exactly those of testing every pair, in the same order.
TEST_F(PhysicsTest, TheBroadPhaseFindsWhatTestingEveryPairFinds) {
  // The fixed seed gives the same field in each run of one build. One more or one fewer draw
  // changes everything after it.
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Uses one draw from 0 up to but not including 1, so it is true for about the share p of calls.
  auto chance = [&](float p) { return uniform(0, 1) < p; };
  struct Made {
    GameObject* object;
    BoxCollider* collider;
  };
  std::vector<Made> made;  // in creation order, which is serial order
  // Gives an object a new place and turn. It is used only on objects without a parent, so a part
  // keeps its offset and moves with its body.
  auto place = [&](GameObject& o) {
    o.transform.localPosition = {uniform(-8, 8), uniform(-5, 5), 0};
    // About one in twenty is turned 90 degrees about y and seen edge-on, and about three in ten
    // are turned in the plane.
    o.transform.setLocalEulerAngles({0, chance(0.05f) ? 90.f : 0.f, chance(0.3f) ? uniform(0, 360) : 0.f});
  };
  auto size = [&]() -> Vec3 {
    // One draw picks the class: 3 in 100 are huge, 3 are points, 24 are 1 to 4 wide and the other
    // 70 smaller. With r 0.2 and a width of 2, the height falls between 0.4 and 4.
    const float r = uniform(0, 1);
    if (r < 0.03f) return {uniform(15, 40), uniform(15, 40), 0.2f};  // past the cells' limit
    if (r < 0.06f) return {0, 0, 0.2f};                              // a point
    const float s = r < 0.3f ? uniform(1.f, 4.f) : uniform(0.05f, 1.f);
    return {s, s * uniform(0.2f, 2.f), 0.2f};
  };
  for (int i = 0; i < 300; ++i) {
    const bool trigger = chance(0.4f), body = chance(0.3f);
    GameObject& o = addBox(e, "o" + std::to_string(i), {}, trigger, body, &log);
    place(o);
    auto* c = o.getComponent<BoxCollider>();
    c->size = size();
    // The body's object is listed before its part, as it was created, so an index in the list
    // stands for the serial.
    made.push_back({&o, c});
    if (body && chance(0.3f)) {  // a part of the same body, which it never touches
      GameObject& part = addBox(e, o.name + "p", {uniform(-1, 1), 0, 0}, chance(0.5f), false, &log, &o.transform);
      made.push_back({&part, part.getComponent<BoxCollider>()});
    }
  }
  // These two are switched off before the first step, so they never have a contact that would need
  // an exit.
  made[5].collider->setEnabled(false);
  made[6].object->setActive(false);

  // Every eligible overlapping pair, by serial, with what each side hears.
  using Pair = std::pair<std::size_t, std::size_t>;
  // Tests each pair in turn with the same quads and overlap test as the engine offers. It
  // therefore checks which pairs are found and in what order, not the geometry itself.
  auto reference = [&] {
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < made.size(); ++i)
      for (std::size_t j = i + 1; j < made.size(); ++j) {
        BoxCollider& a = *made[i].collider;
        BoxCollider& b = *made[j].collider;
        if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;
        RigidBody *ba = a.attachedBody(), *bb = b.attachedBody();
        // Skips a pair with no trigger, a pair with no body, and two colliders that share one
        // body.
        if ((!a.isTrigger && !b.isTrigger) || (!ba && !bb) || ba == bb) continue;
        // i and j only rise, so the pairs come out sorted, which the binary searches below rely
        // on.
        if (Physics::overlaps(a.worldQuad(), b.worldQuad())) pairs.emplace_back(i, j);
      }
    return pairs;
  };
  // Writes the lines one contact causes, the lower serial's side first.
  auto hear = [&](Log& out, const Pair& p, const char* what) {
    auto side = [&](std::size_t self, std::size_t other) {
      const std::string line = std::string(" ") + what + " " + made[other].object->name;
      out.push_back(made[self].object->name + line);
      // Only parts have a parent here, and that parent always holds the body and a logger. It
      // hears right after its part, about the same other collider.
      if (Transform* parent = made[self].object->transform.parent()) out.push_back(parent->gameObject().name + line);
    };
    side(p.first, p.second);
    side(p.second, p.first);
  };
  // Empty in the first round, so all pairs found there count as enters.
  std::vector<Pair> before;
  int touching = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Worked out before the step from the same positions the step will see.
    const std::vector<Pair> now = reference();
    Log expected;
    // Three passes keep the engine's order: pairs that are new, pairs that remain, and then pairs
    // from the round before that are gone.
    for (const Pair& p : now)
      if (!std::binary_search(before.begin(), before.end(), p)) hear(expected, p, "enter");
    for (const Pair& p : now)
      if (std::binary_search(before.begin(), before.end(), p)) hear(expected, p, "stay");
    for (const Pair& p : before)
      if (!std::binary_search(now.begin(), now.end(), p)) hear(expected, p, "exit");
    log.clear();
    step();
    EXPECT_EQ(log, expected);
    EXPECT_EQ(e.physics().contactCount(), now.size());
    touching += static_cast<int>(now.size());
    before = now;
    for (std::size_t k = 0; k < made.size(); ++k)  // a third of them move on
      if (!made[k].object->transform.parent() && chance(0.33f)) place(*made[k].object);
  }
  EXPECT_GT(touching, 100) << "the field is busy enough to tell";
}

// Box A (1 x 1) at the origin turned by `euler`; a 0.2 x 0.2 trigger box with a body at `other`.
TEST_F(PhysicsTest, ProjectedShapeFollowsTheFull3DRotation) {
  struct Case {
    Vec3 euler;
    Vec2 other;
    bool touch;
  };
  // Worked numbers: cos 60 is 0.5, so the turned box reaches 0.25, while the other's left edge is
  // at 0.45 - 0.1 = 0.35 and misses. The diamond holds points whose |x| + |y| is at most 0.707;
  // the other's nearest corner (0.45, 0.45) sums to 0.9, although both lie within the diamond's
  // bounds. At (0.6, 0) the left edge is at 0.5 and touches.
  const Case cases[] = {
      {{0, 0, 0}, {0.45f, 0}, true},
      {{0, 60, 0}, {0.45f, 0}, false},  // half as wide: reaches x 0.25
      {{0, 60, 0}, {0.2f, 0}, true},
      {{0, 90, 0}, {0.2f, 0}, false},   // edge-on: a vertical segment at x 0
      {{0, 90, 0}, {0.f, 0.3f}, true},  // ... that still touches what it crosses
      {{60, 0, 0}, {0, 0.45f}, false},  // tilted about x: half as tall
      {{60, 0, 0}, {0.45f, 0}, true},
      {{0, 0, 45}, {0.55f, 0.55f}, false},  // a diamond: bounds meet, the shapes do not
      {{0, 0, 45}, {0.6f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z << " other "
                                    << c.other.x << "," << c.other.y);
    Engine eng({});
    GameObject& a = eng.createObject("a");
    // Only the box's face is projected, not its depth. Edge-on, a depth of 0.2 would reach x 0.1
    // and meet the other box there, but that case expects no contact.
    a.addComponent<BoxCollider>();
    a.transform.setLocalEulerAngles(c.euler);
    GameObject& b = eng.createObject("b");
    b.transform.localPosition = Vec3(c.other, 0);
    auto& bc = b.addComponent<BoxCollider>();
    bc.size = {0.2f, 0.2f, 0.2f};
    // The small box supplies both the trigger and the body, so the pair is eligible and the shapes
    // alone decide.
    bc.isTrigger = true;
    b.addComponent<RigidBody>();
    eng.physics().fixedStep();
    EXPECT_EQ(eng.physics().contactCount(), c.touch ? 1u : 0u);
  }
}

TEST_F(PhysicsTest, WorldQuadCarriesParentTransformAndCenter) {
  GameObject& tool = e.createObject("tool");
  tool.transform.localPosition = {1, 2, 0};
  tool.transform.localScale = {2, 2, 1};
  tool.transform.setLocalEulerAngles({0, 60, 0});
  GameObject& tip = e.createObject("tip", &tool.transform);
  auto& c = tip.addComponent<BoxCollider>();
  c.size = {1, 0.5f, 0.2f};
  c.center = {0.5f, 0, 0};
  // The corners run from lower left to lower right to upper right, which is how the checks below
  // index them.
  const auto q = c.worldQuad();
  // Local x 0..1 becomes 0..2 by the scale, then 0..1 seen at 60 degrees; y spans 2 +- 0.5.
  EXPECT_NEAR(q[0].x, 1.f, 1e-5f);
  EXPECT_NEAR(q[1].x, 2.f, 1e-5f);
  EXPECT_NEAR(q[0].y, 1.5f, 1e-5f);
  EXPECT_NEAR(q[2].y, 2.5f, 1e-5f);
  EXPECT_TRUE(c.containsPoint({1.5f, 2.f}));
  // Unturned, the box would reach x 3; the 60 degree turn cuts it off at 2, so 2.2 is outside.
  EXPECT_FALSE(c.containsPoint({2.2f, 2.f}));
}

TEST(PhysicsOverlap, DegenerateAndTouchingShapes) {
  using Quad = std::array<Vec2, 4>;
  auto rect = [](float x0, float y0, float x1, float y1) { return Quad{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; };
  // All four corners coincide, so no edge has a direction to test along.
  auto point = [](float x, float y) { return Quad{{{x, y}, {x, y}, {x, y}, {x, y}}}; };
  // A quad folded flat: two of its edges have no length and the other two lie on each other.
  auto segment = [](Vec2 p, Vec2 q) { return Quad{{p, q, q, p}}; };
  struct Case {
    const char* name;
    Quad a, b;
    bool overlap;
  };
  // Touching counts as overlap, as with the squares that meet at x 1. Collinear segments apart are
  // separated only along their own line, since across it they coincide. The point (0.5, 0.6) lies
  // inside the segment's bounds, so comparing bounds would not tell them apart.
  const Case cases[] = {
      {"squares sharing an edge", rect(0, 0, 1, 1), rect(1, 0, 2, 1), true},
      {"squares a hair apart", rect(0, 0, 1, 1), rect(1.001f, 0, 2, 1), false},
      {"segment crossing a square", segment({0.5f, -1}, {0.5f, 2}), rect(0, 0, 1, 1), true},
      {"segment beside a square", segment({1.5f, -1}, {1.5f, 2}), rect(0, 0, 1, 1), false},
      {"collinear segments overlapping", segment({0, 0}, {2, 2}), segment({1, 1}, {3, 3}), true},
      {"collinear segments apart", segment({0, 0}, {1, 1}), segment({2, 2}, {3, 3}), false},
      {"crossing segments", segment({0, 0}, {1, 1}), segment({0, 1}, {1, 0}), true},
      {"point on a segment", point(0.5f, 0.5f), segment({0, 0}, {1, 1}), true},
      {"point off a segment", point(0.5f, 0.6f), segment({0, 0}, {1, 1}), false},
      {"same point", point(1, 1), point(1, 1), true},
      {"two points", point(1, 1), point(1, 1.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Physics::overlaps(c.a, c.b), c.overlap);
    // The answer must not depend on which shape is given first.
    EXPECT_EQ(Physics::overlaps(c.b, c.a), c.overlap);
  }
}

// ---- Fitting the sprite ------------------------------------------------------------------------------

class FitToSprite : public ::testing::Test {
 protected:
  // Its own folder per test: ctest runs the tests of this fixture in parallel.
  test::TempDir dir{"physics-fit"};
  // Initialised from dir, so it has to be declared after it.
  std::filesystem::path root = dir.path();
  void SetUp() override {
    std::filesystem::create_directories(root / "sprites" / "t");
    // At 200 pixels a unit, 400 x 200 pixels are drawn 2 x 1 units large.
    test::writeText(root / "sprites" / "t" / "box.png", test::pngBytes(400, 200));
  }
  EngineConfig config() const {
    EngineConfig c;
    c.assets = root;
    return c;
  }
};

TEST_F(FitToSprite, ColliderWithoutSizeTakesTheDrawnSize) {
  struct Case {
    const char* name;
    const char* sprite;  // nullptr: no sprite renderer
    bool sliced;
    Vec3 size;
  };
  const Case cases[] = {
      {"simple sprite, 200 pixels a unit", "t/box", false, {2, 1, 0.2f}},
      {"sliced sprite uses its draw size", "t/box", true, {3, 0.5f, 0.2f}},
      {"unreadable image keeps the default", "t/missing", false, {1, 1, 0.2f}},
      {"no sprite keeps the default", nullptr, false, {1, 1, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine eng(config());
    GameObject& o = eng.createObject("o");
    o.transform.localScale = {5, 5, 5};  // the fit is in the object's own units
    if (c.sprite) {
      auto& s = o.addComponent<SpriteRenderer>();
      s.sprite = c.sprite;
      if (c.sliced) {
        s.drawMode = DrawMode::Sliced;
        // A sliced sprite is drawn at this size whatever the image measures, so the collider takes
        // 3 x 0.5.
        s.size = {3, 0.5f};
      }
    }
    // The sprite is complete before the collider is added, because the size is checked right after
    // adding, with no frame between.
    auto& box = o.addComponent<BoxCollider>();
    EXPECT_EQ(box.size, c.size);
  }
}

TEST_F(FitToSprite, SceneFileSizeWinsOverTheSprite) {
  Engine eng(config());
  const auto scene = nlohmann::json::parse(R"({"objects": [
    {"name": "fitted", "sprite": {"sprite": "t/box"}, "collider": {"isTrigger": true}},
    {"name": "sized", "sprite": {"sprite": "t/box"}, "collider": {"size": [0.5, 0.25, 0.2]}}
  ]})");
  std::string error;
  ASSERT_TRUE(eng.enterSceneJson(scene, "fit.json", -1, &error)) << error;
  EXPECT_EQ(eng.find("fitted")->getComponent<BoxCollider>()->size, Vec3(2, 1, 0.2f));
  // The sprite would give 2 x 1, but a size written in the scene is kept as it stands.
  EXPECT_EQ(eng.find("sized")->getComponent<BoxCollider>()->size, Vec3(0.5f, 0.25f, 0.2f));
}

// ---- Ray casts ---------------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastHitsNearestFirstByNearFaceDepth) {
  // The boxes are not created in order of depth, so the order of the hits has to come from their
  // distances.
  box("far", {0, 0, 1}, false, false);
  box("near", {0, 0, -2}, false, false);
  // A ray hits triggers as well as solids, and none of these boxes needs a rigid body.
  box("mid", {0, 0, 0}, true, false);
  // Its centre lies behind mid's, but the turn brings a corner forward to about z -0.18, ahead of
  // mid's face at -0.1, so it is hit first.
  box("spun", {0, 0, 0.3f}, false, false).transform.setLocalEulerAngles({0, 60, 0});
  // Nearer than the others, but it covers x 2.5 to 3.5 and the ray passes beside it.
  box("aside", {3, 0, -5}, false, false);
  // This box and the next two lie in front of "near" and would lead the list if they counted.
  box("disabled", {0, 0, -3}, false, false).getComponent<BoxCollider>()->setEnabled(false);
  box("inactive", {0, 0, -3}, false, false).setActive(false);
  // No frame follows, so the destroyed box must be left out even before its memory is reclaimed.
  e.destroy(box("destroyed", {0, 0, -3}, false, false));

  // The ray passes through x 0.1, within the quarter unit that the turned box still covers on each
  // side.
  const auto hits = e.physics().raycastAll({0.1f, 0.1f});
  std::vector<std::string> names;
  for (const RayHit& h : hits) names.push_back(h.collider->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"near", "spun", "mid", "far"}));
  // Stops the test here on a wrong count, since the checks below index into the hits.
  ASSERT_EQ(hits.size(), 4u);
  // The camera sits at z -10; a hit is as far as the box's near face (half its 0.2 depth in front).
  EXPECT_NEAR(hits[0].distance, 7.9f, 1e-5f);
  // Turned 60 degrees about y, the box's corners reach 0.5 sin 60 + 0.1 cos 60 towards the camera.
  EXPECT_NEAR(hits[1].distance, 10.3f - (0.5f * std::sin(glm::radians(60.f)) + 0.05f), 1e-5f);
  EXPECT_NEAR(hits[2].distance, 9.9f, 1e-5f);
  // At x 0.6 the ray is past the 0.5 half width of the centred boxes and well short of "aside".
  EXPECT_TRUE(e.physics().raycastAll({0.6f, 0.f}).empty());
}

}  // namespace
