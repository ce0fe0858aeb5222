// The update pass visits only the objects holding a component that starts or updates: an object of
// sprites and colliders costs it nothing, and one that gains such a component joins it.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

using namespace eng;

namespace {

class Counter : public Component {
  ENG_COMPONENT(Counter)
 public:
  int updates = 0;
  bool started = false;
  void start() override { started = true; }
  void update() override { ++updates; }
};
ENG_REFLECT(Counter) {}

class Quiet : public Component {
  ENG_COMPONENT(Quiet)
 public:
  int value = 0;
};
ENG_REFLECT(Quiet) {}

// Starts only: still visited, once.
class Starter : public Component {
  ENG_COMPONENT(Starter)
 public:
  int starts = 0;
  void start() override { ++starts; }
};
ENG_REFLECT(Starter) {}

TEST(UpdatePass, OnlyTypesThatStartOrUpdateAreVisited) {
  EXPECT_TRUE(Counter::staticType().ticks);
  EXPECT_TRUE(Starter::staticType().ticks);
  EXPECT_FALSE(Quiet::staticType().ticks);
  EXPECT_FALSE(SpriteRenderer::staticType().ticks);
  EXPECT_FALSE(BoxCollider::staticType().ticks);
}

TEST(UpdatePass, AnObjectThatGainsAnUpdatingComponentJoinsInSceneOrder) {
  Engine e(EngineConfig{});
  GameObject& still = e.createObject("still");
  still.addComponent<SpriteRenderer>();
  still.addComponent<Quiet>();
  GameObject& first = e.createObject("first");
  auto& a = first.addComponent<Counter>();
  auto& s = e.createObject("starter").addComponent<Starter>();
  e.frame(1.f / 60);
  EXPECT_EQ(a.updates, 1);
  EXPECT_EQ(s.starts, 1);

  auto& late = still.addComponent<Counter>();  // the object held nothing to update until now
  e.frame(1.f / 60);
  e.frame(1.f / 60);
  EXPECT_TRUE(late.started);
  EXPECT_EQ(late.updates, 2);
  EXPECT_EQ(a.updates, 3);
  EXPECT_EQ(s.starts, 1) << "started once";

  first.setActive(false);
  e.frame(1.f / 60);
  EXPECT_EQ(a.updates, 3) << "an inactive object is passed over";
  first.setActive(true);
  e.destroy(late);
  e.frame(1.f / 60);
  EXPECT_EQ(a.updates, 4);
}

}  // namespace
