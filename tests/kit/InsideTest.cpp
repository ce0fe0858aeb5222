// A part inside another object: where each device body holds an object of the same name, each part
// binds the one under its own body, and a body without it refuses the scene in one line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/Inside.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

using nlohmann::json;

namespace {

// Loads small rooms from JSON in which a laptop and a tablet each hold a child named "screen",
// then checks what this component's two parts are bound to. Both parts look for the same child
// name, so only the body's name can tell them apart. One binds the object itself and the other its
// BoxCollider, which covers both kinds of target.
class Bodies : public eng::Component {
  ENG_COMPONENT(Bodies)
 public:
  kit::Inside<eng::GameObject> laptopScreen{this, "laptop", "screen"};
  kit::Inside<eng::BoxCollider> tabletScreen{this, "tablet", "screen"};
};
ENG_REFLECT(Bodies) {}

// The children go under a "frame" and not straight under the body, so a part has to search deeper
// than the first level.
json body(const std::string& name, json children) {
  return {{"name", name}, {"children", {{{"name", "frame"}, {"children", std::move(children)}}}}};
}

// The laptop always has its screen; only the tablet's children vary, so a refusal can only come
// from the tablet's part.
json room(json tabletChildren) {
  const json screen = {{"name", "screen"}, {"collider", json::object()}};
  return {{"objects",
           {{{"name", "controller"}, {"components", {{{"type", "Bodies"}}}}},
            body("laptop", {screen}), body("tablet", std::move(tabletChildren))}}};
}

struct InsideTest : ::testing::Test {
  std::unique_ptr<eng::Engine> e = std::make_unique<eng::Engine>(eng::EngineConfig{});
  // The type must be registered before a scene is entered, because the scene names it as text.
  void SetUp() override { e->registry().add<Bodies>(); }
};

TEST_F(InsideTest, EachPartBindsTheObjectUnderItsOwnBody) {
  const json screen = {{"name", "screen"}, {"collider", json::object()}};
  std::string error;
  ASSERT_TRUE(e->enterSceneJson(room({screen}), "room.json", 0, &error)) << error;
  auto* b = e->find("controller")->getComponent<Bodies>();
  ASSERT_NE(b->laptopScreen.get(), nullptr);
  ASSERT_NE(b->tabletScreen.get(), nullptr);
  // Two steps up from the screen lead past the frame to the body, which shows that each part took
  // the screen of its own body.
  EXPECT_EQ(b->laptopScreen->transform.parent()->parent(), &e->find("laptop")->transform);
  EXPECT_EQ(b->tabletScreen->transform().parent()->parent(), &e->find("tablet")->transform);
}

TEST_F(InsideTest, ABodyWithoutItRefusesTheSceneNamingBoth) {
  struct Case {
    const char* name;
    json tabletChildren;
    // A piece of the expected message, looked for anywhere in it. The first case also pins the
    // start, with the scene and the object that holds the component.
    std::string line;
  };
  const Case cases[] = {
      {"no such child", json::array({{{"name", "glass"}}}),
       "room.json: object \"controller\": Bodies needs a BoxCollider on a child \"screen\" on object \"tablet\""},
      {"the child without the component", json::array({{{"name", "screen"}}}),
       "Bodies needs a BoxCollider on a child \"screen\" on object \"tablet\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(e->enterSceneJson(room(c.tabletChildren), "room.json", 0, &error));
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

}  // namespace
