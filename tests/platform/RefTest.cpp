// Handles to objects and components: null as soon as the target is gone, filled by name from scene
// files; and messages or timed calls that name a step nobody has are logged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

using namespace eng;

namespace {

// Checks handles from two sides: how long they stay valid, and how names in data become handles or
// calls. The lifetime tests create objects in an Engine, destroy some, and look at the handles
// both before and after the frame that frees the memory. The other tests use Holder, whose
// reflected names serve as keys in scene JSON and as step names for messages and timed calls.
class Holder : public Component {
  ENG_COMPONENT(Holder)
 public:
  Ref<GameObject> other;
  Ref<BoxCollider> box;
  std::vector<Ref<GameObject>> many;
  int pings = 0;
  void ping() { ++pings; }
};
// A step can be called by name only if it is listed here: "ping" is found, while "pong" gives the
// warnings tested below.
ENG_REFLECT(Holder) {
  r.field("other", &Holder::other);
  r.field("box", &Holder::box);
  r.field("many", &Holder::many);
  r.method("ping", &Holder::ping);
}

struct RefTest : ::testing::Test {
  Engine e{{}};
  // Scene files name component types as text, so Holder must be registered before enterSceneJson
  // meets "Holder".
  RefTest() { e.registry().add<Holder>(); }
  void frame() { e.frame(1.f / 60); }
  // Needs the exact text at Warning level, and searches the whole log, so earlier lines count too.
  bool warned(const std::string& text) {
    for (const auto& l : e.log().lines())
      if (l.level == LogLevel::Warning && l.text == text) return true;
    return false;
  }
};

TEST_F(RefTest, AnObjectHandleIsNullOnceTheObjectIsDestroyedThisFrameOrEarlier) {
  GameObject& parent = e.createObject("parent");
  GameObject& child = e.createObject("child", &parent.transform);
  GameObject& stays = e.createObject("stays");
  // Covers making a handle from a reference and from a pointer; copy starts out null and is
  // assigned afterwards.
  Ref<GameObject> p = parent, c = &child, s = stays, copy;
  copy = c;
  EXPECT_EQ(p.get(), &parent);
  EXPECT_EQ(c.get(), &child);
  e.destroy(parent);
  EXPECT_EQ(p.get(), nullptr) << "destroyed this frame";
  EXPECT_EQ(c.get(), nullptr) << "went with its parent";
  EXPECT_FALSE(copy);
  // From here on parent and child refer to freed memory, so their handles are compared with null
  // and the references are not used again.
  frame();  // the memory goes
  EXPECT_EQ(p.get(), nullptr) << "destroyed in an earlier frame";
  EXPECT_EQ(s.get(), &stays);
  EXPECT_EQ(Ref<GameObject>().get(), nullptr);
  EXPECT_EQ(Ref<GameObject>(nullptr).get(), nullptr);
}

TEST_F(RefTest, AComponentHandleIsNullOnceTheComponentIsRemovedOrItsObjectGoes) {
  GameObject& o = e.createObject("o");
  auto& box = o.addComponent<BoxCollider>();
  auto& body = o.addComponent<RigidBody>();
  Ref<BoxCollider> b = box;
  // Converting to a handle of the base type must keep the same target and still notice when it
  // goes.
  Ref<Component> asBase = Ref<RigidBody>(body);
  e.destroy(box);
  EXPECT_EQ(b.get(), nullptr) << "removed this frame";
  EXPECT_EQ(asBase.get(), &body) << "the other component stays";
  frame();
  EXPECT_EQ(b.get(), nullptr) << "removed in an earlier frame";
  // The new collider may land at the address the old one had, so a handle that compared addresses
  // alone could wrongly come back to life.
  auto& second = o.addComponent<BoxCollider>();
  EXPECT_EQ(b.get(), nullptr) << "a new component of the same type is another one";
  Ref<BoxCollider> b2 = second;
  e.destroy(o);
  EXPECT_EQ(b2.get(), nullptr);
  EXPECT_EQ(asBase.get(), nullptr);
}

TEST_F(RefTest, SceneFilesFillHandlesByNameAndRefuseAMissingComponent) {
  // Object "h" comes first and names "b" and "c", which follow it, so names must resolve
  // regardless of their order in the file.
  const nlohmann::json scene = {
      {"objects",
       {{{"name", "h"},
         {"components", {{{"type", "Holder"}, {"other", "b"}, {"box", "b"}, {"many", {"b", "c"}}}}}},
        {{"name", "b"}, {"collider", nlohmann::json::object()}},
        {{"name", "c"}}}}};
  ASSERT_TRUE(e.enterSceneJson(scene, "refs.json"));
  Holder* h = e.find("h")->getComponent<Holder>();
  EXPECT_EQ(h->other.get(), e.find("b"));
  EXPECT_EQ(h->box.get(), e.find("b")->getComponent<BoxCollider>());
  ASSERT_EQ(h->many.size(), 2u);
  EXPECT_EQ(h->many[1].get(), e.find("c"));

  nlohmann::json bad = scene;
  // "c" exists but has no collider, so the name is found and only the component lookup fails.
  bad["objects"][0]["components"][0]["box"] = "c";
  std::string error;
  EXPECT_FALSE(e.enterSceneJson(bad, "refs.json", -1, &error));
  EXPECT_EQ(error, "refs.json: object \"h\": field \"components[0].box\": object \"c\" has no BoxCollider");
}

TEST_F(RefTest, AMessageOrATimedCallThatNoComponentTakesIsAWarning) {
  GameObject& o = e.createObject("o");
  Holder& h = o.addComponent<Holder>();
  // ping takes no argument, yet all three forms reach it: without a value, with a number and with
  // an object. That makes the count 3.
  o.sendMessage("ping");
  o.sendMessage("ping", 3);
  o.sendMessage("ping", o);
  EXPECT_EQ(h.pings, 3);
  EXPECT_TRUE(e.log().lines().empty());
  o.sendMessage("pong");
  EXPECT_TRUE(warned("message \"pong\" to \"o\": no component has that step"));
  // No frame runs before the check, so the missing step is reported at the call and not when the
  // 0.1 delay is over.
  h.invoke("pong", 0.1f);
  EXPECT_TRUE(warned("timed call: Holder has no step \"pong\""));
}

}  // namespace
