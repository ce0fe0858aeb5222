// Pointer routing through whole frames: press on the nearest collider, drag while held, release.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace {

using namespace eng;
using Log = std::vector<std::string>;

class PointerLog : public Component {
  ENG_COMPONENT(PointerLog)
 public:
  Log* log = nullptr;
  void onPointerDown() override { log->push_back(gameObject().name + " down"); }
  void onPointerDrag() override { log->push_back(gameObject().name + " drag"); }
  void onPointerUp() override { log->push_back(gameObject().name + " up"); }
};
ENG_REFLECT(PointerLog) {}

class PointerTest : public ::testing::Test {
 protected:
  Engine e{{}};
  Log log;

  GameObject& target(const std::string& name, Vec3 pos, Transform* parent = nullptr) {
    GameObject& o = e.createObject(name, parent);
    o.transform.localPosition = pos;
    o.addComponent<BoxCollider>();
    o.addComponent<PointerLog>().log = &log;
    return o;
  }
  // Screen pixel over a world point (Screen 1200 x 800, camera ortho 3.2, aspect 1.5).
  Vec2 over(Vec3 world) { return e.camera().worldToScreen(world, e.screen()); }
  void frame(Vec3 world, bool held) {
    e.input().setPointer(over(world), held);
    e.frame(1.f / 60);
  }
};

TEST_F(PointerTest, PressDragReleaseGoToThePressedObject) {
  GameObject& a = target("a", {-2, 0, 0});
  target("b", {2, 1, 0});
  frame({-2, 0, 0}, true);
  EXPECT_EQ(e.pressedObject(), &a);
  frame({-2, 0, 0}, true);  // held still: still a drag
  frame({2, 1, 0}, true);   // over another object: still a's drag
  frame({2, 1, 0}, false);  // released over b: a hears it
  EXPECT_EQ(log, (Log{"a down", "a drag", "a drag", "a up"}));
  EXPECT_EQ(e.pressedObject(), nullptr);
  frame({2, 1, 0}, false);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(PointerTest, ACoverTakingTheFingerEndsThePressAsARelease) {
  // A full-screen ad opening over a drag: the dragged object hears it let go, once, and the finger
  // still down when the cover goes presses nothing until it lifts and comes down again.
  target("a", {-2, 0, 0});
  bool covered = false;
  e.inputInterceptor = [&](const Input&) { return covered; };
  frame({-2, 0, 0}, true);
  frame({-1, 0, 0}, true);
  covered = true;
  frame({-1, 0, 0}, true);
  frame({-1, 0, 0}, true);
  covered = false;
  frame({-2, 0, 0}, true);
  frame({-2, 0, 0}, false);
  EXPECT_EQ(log, (Log{"a down", "a drag", "a up"}));
  frame({-2, 0, 0}, true);
  EXPECT_EQ(log.back(), "a down");
}

TEST_F(PointerTest, PressTakesTheColliderNearestTheCamera) {
  target("back", {0, 0, 0});
  target("front", {0.3f, 0, -1});
  target("behindAll", {0, 0, 2});
  frame({0.1f, 0, 0}, true);
  frame({0.1f, 0, 0}, false);
  EXPECT_EQ(log, (Log{"front down", "front up"}));
}

TEST_F(PointerTest, PressOverNothingStaysEmptyWhileSlidingOntoAnObject) {
  target("a", {0, 0, 0});
  frame({3, 2, 0}, true);
  frame({0, 0, 0}, true);
  frame({0, 0, 0}, false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.pressedObject(), nullptr);
}

// The view is x -4.8..4.8 world units wide. A wide phone's bars lie beyond it, where buttons wait to
// slide in; a stroke that starts there must reach nothing, neither the routing nor a component's own
// look at the input, until it lifts.
TEST_F(PointerTest, StrokeBegunOutsideTheViewTouchesNothingUntilItLifts) {
  target("waiting", {6, 0, 0});  // a button parked beyond the right edge
  target("a", {0, 0, 0});
  frame({6, 0, 0}, true);
  EXPECT_EQ(e.pressedObject(), nullptr);
  EXPECT_FALSE(e.input().pointerDown());
  EXPECT_TRUE(e.input().touches().empty());
  frame({0, 0, 0}, true);  // slides into the picture, onto a
  EXPECT_FALSE(e.input().pointerHeld());
  frame({0, 0, 0}, false);
  EXPECT_FALSE(e.input().pointerUp());
  EXPECT_TRUE(log.empty());
  frame({0, 0, 0}, true);  // the next stroke, inside
  frame({0, 0, 0}, false);
  EXPECT_EQ(log, (Log{"a down", "a up"}));
}

TEST_F(PointerTest, TheViewsLastPixelIsInsideAndTheNextIsOut) {
  const Screen s = e.screen();
  struct Case {
    const char* name;
    Vec2 at;
    bool pressed;
  };
  for (const Case& c : {Case{"bottom left pixel", {0, 0}, true},
                        Case{"last column", {s.width - 0.5f, 10}, true},
                        Case{"right edge", {static_cast<float>(s.width), 10}, false},
                        Case{"below", {10, -0.5f}, false},
                        Case{"top edge", {10, static_cast<float>(s.height)}, false}}) {
    e.input().setPointer(c.at, true);
    e.frame(1.f / 60);
    EXPECT_EQ(e.input().pointerDown(), c.pressed) << c.name;
    e.input().setPointer(c.at, false);
    e.frame(1.f / 60);
    e.frame(1.f / 60);
  }
}

TEST_F(PointerTest, PressEndsQuietlyWhenItsColliderGoesAway) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject& pressed)> act;
  };
  const Case cases[] = {
      {"collider removed", [](Engine& e, GameObject& o) { e.destroy(*o.getComponent<BoxCollider>()); }},
      {"collider disabled", [](Engine&, GameObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); }},
      {"object destroyed", [](Engine& e, GameObject& o) { e.destroy(o); }},
      {"object deactivated", [](Engine&, GameObject& o) { o.setActive(false); }},
      {"parent destroyed", [](Engine& e, GameObject& o) { e.destroy(o.transform.parent()->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    GameObject& tool = target("tool", {0, 0, 0}, &e.createObject("holder").transform);
    target("under", {0, 0, 1});  // what the pointer finds once the tool is gone: must not be pressed
    frame({0, 0, 0}, true);
    frame({0, 0, 0}, true);
    c.act(e, tool);
    frame({0, 0, 0}, true);
    frame({0, 0, 0}, false);
    EXPECT_EQ(log, (Log{"tool down", "tool drag"}));
    EXPECT_EQ(e.pressedObject(), nullptr);
    // Clear the stage by name: some cases destroyed the holder already (and its memory is gone).
    for (const char* name : {"holder", "under"})
      if (GameObject* o = e.findIncludingInactive(name)) e.destroy(*o);
    e.frame(1.f / 60);
  }
}

// A drag component that drops its tool (removes its collider) while handling the drag: the next frames
// deliver nothing more to it.
class DropOnDrag : public Component {
  ENG_COMPONENT(DropOnDrag)
 public:
  void onPointerDrag() override { engine().destroy(*getComponent<BoxCollider>()); }
};
ENG_REFLECT(DropOnDrag) {}

TEST_F(PointerTest, ColliderRemovedDuringDragMeansNoRelease) {
  GameObject& tool = target("tool", {0, 0, 0});
  tool.addComponent<DropOnDrag>();
  frame({0, 0, 0}, true);
  frame({0.5f, 0, 0}, true);
  frame({1, 0, 0}, true);
  frame({1, 0, 0}, false);
  EXPECT_EQ(log, (Log{"tool down", "tool drag"}));
}

// A release handler that gives its object a fresh listener, as a controller re-arms a dropped tool: the
// newcomer did not see the press and must not hear this release.
class RearmOnUp : public Component {
  ENG_COMPONENT(RearmOnUp)
 public:
  Log* log = nullptr;
  void onPointerUp() override { gameObject().addComponent<PointerLog>().log = log; }
};
ENG_REFLECT(RearmOnUp) {}

TEST_F(PointerTest, ComponentAddedByAHandlerHearsOnlyLaterNotices) {
  GameObject& tool = target("tool", {0, 0, 0});
  tool.addComponent<RearmOnUp>().log = &log;
  frame({0, 0, 0}, true);
  frame({0, 0, 0}, false);
  EXPECT_EQ(log, (Log{"tool down", "tool up"}));
  frame({0, 0, 0}, true);
  EXPECT_EQ(log, (Log{"tool down", "tool up", "tool down", "tool down"}));
}

}  // namespace
