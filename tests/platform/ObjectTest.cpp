// Object model: lifecycle order, activation, lookups, destruction, re-parenting, messages.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Fields.h"

using namespace eng;

namespace {

// Probes write their lifecycle callbacks as "label.event" into the list this points to, and the
// tests compare that list with the exact order they expect. The fixture points it at its own
// vector in SetUp and clears it in TearDown, which comes before the engine member is destroyed, so
// callbacks from that destruction are dropped. Tests empty the list after their preparation, so
// that it holds just the step under test. Other tests look at lookups, parenting, messages and
// angles directly.
std::vector<std::string>* gEvents = nullptr;

class Probe : public Component {
  ENG_COMPONENT(Probe)
 public:
  std::string label = "p";
  // Starts at a value no test sends, so a message that never arrived shows.
  int received = -1;
  GameObject* got = nullptr;
  int calls = 0;
  void note(const char* what) {
    if (gEvents) gEvents->push_back(label + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void ping() { ++calls; }
  void number(int n) { received = n; }
  void object(GameObject& o) { got = &o; }
};

// Registers the methods by name, which is how sendMessage finds ping, number and object from a
// string.
ENG_REFLECT(Probe) {
  r.field("label", &Probe::label);
  ENG_METHODS(Probe, ping, number, object);  // each under the member's own name
}

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { gEvents = &events; }
  void TearDown() override { gEvents = nullptr; }
  // On an active object awake and enable run inside addComponent, before the label is set, so they
  // are noted as "p.awake" and "p.enable" whatever label is passed. Under an inactive parent they
  // come later and carry the given label.
  Probe& probe(GameObject& o, std::string label) {
    auto& p = o.addComponent<Probe>();
    p.label = std::move(label);
    return p;
  }
  std::vector<std::string> events;
  Engine e{{}};
};

TEST_F(ObjectTest, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
  auto& o = e.createObject("o");
  events.clear();
  auto& p = o.addComponent<Probe>();
  p.label = "p";  // the label is set after awake, so awake reports the default
  // The first frame gives start and update, the second update alone, so the list also proves that
  // start runs once.
  e.frame(1.f / 60);
  e.frame(1.f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.update"}));
}

TEST_F(ObjectTest, InactiveObjectsWakeWhenActivatedAndDisableWhenDeactivated) {
  auto& parent = e.createObject("parent");
  auto& child = e.createObject("child", &parent.transform);
  // Done before the probe is added; otherwise it would wake inside addComponent and the list would
  // not be empty.
  parent.setActive(false);
  probe(child, "c");
  EXPECT_TRUE(events.empty()) << "nothing wakes under an inactive parent";
  parent.setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.awake", "c.enable"}));
  events.clear();
  parent.setActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"c.disable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched by its parent, which is why activating the parent is enough
  // to wake it.
  EXPECT_TRUE(child.activeSelf());
  events.clear();
  e.frame(1.f / 60);
  EXPECT_TRUE(events.empty()) << "inactive objects do not update";
}

TEST_F(ObjectTest, FindReturnsFirstActiveInSceneOrderAndKeptObjectsFirst) {
  auto& a1 = e.createObject("a");
  auto& a2 = e.createObject("a");
  EXPECT_EQ(e.find("a"), &a1);
  a1.setActive(false);
  EXPECT_EQ(e.find("a"), &a2);
  EXPECT_EQ(e.findIncludingInactive("a"), &a1);
  auto& kept = e.createObject("a");
  e.keepAcrossLoads(kept);
  // Brings the first "a" back, so the kept object, created last, has to win over an active one
  // that was made earlier.
  a1.setActive(true);
  EXPECT_EQ(e.find("a"), &kept);
  auto& holder = e.createObject("holder");
  auto& deep = e.createObject("deep", &holder.transform);
  holder.setActive(false);
  EXPECT_EQ(e.find("deep"), nullptr) << "an object under an inactive parent is not active";
  EXPECT_EQ(e.findIncludingInactive("deep"), &deep);
}

TEST_F(ObjectTest, DestroyIsImmediateForLookupsAndCallbacks) {
  auto& parent = e.createObject("parent");
  auto& child = e.createObject("child", &parent.transform);
  probe(child, "c");
  e.frame(1.f / 60);
  events.clear();
  // Only the parent is destroyed; the child goes with it, and its disable comes before its
  // destroy.
  e.destroy(parent);
  EXPECT_EQ(events, (std::vector<std::string>{"c.disable", "c.destroy"}));
  EXPECT_EQ(e.find("parent"), nullptr);
  EXPECT_EQ(e.find("child"), nullptr);
  EXPECT_TRUE(child.destroyed());  // memory still valid inside this frame
  events.clear();
  e.frame(1.f / 60);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(e.allObjects().empty());
}

TEST_F(ObjectTest, RemovedComponentIsGoneAtOnceAndReclaimedAtEndOfFrame) {
  auto& o = e.createObject("o");
  auto& p = probe(o, "p");
  e.frame(1.f / 60);
  events.clear();
  e.destroy(p);
  EXPECT_EQ(events, (std::vector<std::string>{"p.disable", "p.destroy"}));
  // The lookup skips the component although its memory is held until the frame ends. After the
  // next frame p dangles and must not be used.
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
  e.frame(1.f / 60);
  EXPECT_EQ(o.components().size(), 0u) << "reclaimed at the end of the frame";
}

TEST_F(ObjectTest, ReparentingKeepsWorldPositionAndChildOrder) {
  auto& a = e.createObject("a");
  a.transform.localPosition = {2, 1, 0};
  a.transform.localScale = {2, 2, 1};
  a.transform.setLocalEulerAngles({0, 0, 90});
  auto& b = e.createObject("b");
  b.transform.localPosition = {3, 4, 1};
  // With true the local values are worked out anew to keep the world ones. The offset from a is
  // (1, 3); turned back by 90 degrees it is (3, -1), and halved for a's scale (1.5, -0.5). The
  // local scale becomes 0.5, so the world scale stays 1.
  b.transform.setParent(&a.transform, true);
  EXPECT_NEAR(b.transform.position().x, 3, 1e-5);
  EXPECT_NEAR(b.transform.position().y, 4, 1e-5);
  EXPECT_NEAR(b.transform.position().z, 1, 1e-5);
  EXPECT_NEAR(b.transform.lossyScale().x, 1, 1e-5);
  auto& c = e.createObject("c");
  c.transform.setParent(&a.transform, false);
  ASSERT_EQ(a.transform.childCount(), 2);
  EXPECT_EQ(&a.transform.child(0)->gameObject(), &b);
  EXPECT_EQ(&a.transform.child(1)->gameObject(), &c);
  a.transform.setParent(&b.transform);  // would be a cycle: refused
  EXPECT_EQ(a.transform.parent(), nullptr);
}

TEST_F(ObjectTest, MessagesReachEveryComponentWithTheMethod) {
  auto& o = e.createObject("o");
  auto& p1 = probe(o, "1");
  auto& p2 = probe(o, "2");
  auto& other = e.createObject("other");
  o.sendMessage("ping");
  o.sendMessage("number", 7);
  o.sendMessage("object", other);
  o.sendMessage("nothing");  // ignored
  EXPECT_EQ(p1.calls, 1);
  EXPECT_EQ(p2.calls, 1);
  EXPECT_EQ(p1.received, 7);
  EXPECT_EQ(p2.got, &other);
  // The 3 is dropped, as ping takes no argument, and the count still goes from 1 to 2.
  o.sendMessage("ping", 3);  // a numbered call reaches a step without a parameter
  EXPECT_EQ(p1.calls, 2);
}

TEST_F(ObjectTest, DisablingAComponentStopsItsUpdatesAndReenablingResumes) {
  auto& o = e.createObject("o");
  auto& p = probe(o, "p");
  e.frame(1.f / 60);
  events.clear();
  p.setEnabled(false);
  e.frame(1.f / 60);
  p.setEnabled(true);
  e.frame(1.f / 60);
  // No update appears for the disabled frame, and no second awake or start after enabling again.
  EXPECT_EQ(events, (std::vector<std::string>{"p.disable", "p.enable", "p.update"}));
}

TEST(MathTest, EulerRoundTripsThroughQuaternions) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 330}, {10, 20, 30}, {0, 180, 0}, {45, 0, 300}};
  for (Vec3 c : cases) {
    const Vec3 back = eulerFromQuat(quatFromEuler(c));
    const Quat q1 = quatFromEuler(c), q2 = quatFromEuler(back);
    // Rotations are compared, not angles, since different angles can describe the same turn. The
    // absolute value is needed because q and -q are the same rotation, with a dot product of -1.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.f, 1e-4) << c.x << "," << c.y << "," << c.z;
  }
  // Angles come back wrapped into the positive range, so -30 reads as 330.
  EXPECT_NEAR(eulerFromQuat(quatFromEuler({0, 0, -30})).z, 330, 1e-3);
  // z turns a 2D sprite in the screen plane: (1, 0) goes to (0, 1) at 90 degrees.
  const Vec3 turned = quatFromEuler({0, 0, 90}) * Vec3(1, 0, 0);
  EXPECT_NEAR(turned.y, 1, 1e-5);
}

}  // namespace
