// Every collider of the scene files lies over what the player sees: a tap on a drawn thing reaches it,
// and a tap beside it does not. One case per scene file; each collider whose object draws a sprite is
// compared with the sprite's drawn bounds on screen, as the scene starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SceneList.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "support/Player.h"

namespace {

struct Box {
  eng::Vec2 lo{1e9f}, hi{-1e9f};
  void add(eng::Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  float area() const { return std::max(0.f, hi.x - lo.x) * std::max(0.f, hi.y - lo.y); }
  bool contains(eng::Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
  eng::Vec2 middle() const { return (lo + hi) * 0.5f; }
};

// As it lies once awake: a collider of an inactive object fits its sprite only when it wakes.
Box colliderBox(const eng::BoxCollider& c, const eng::SpriteRenderer& s) {
  const eng::Mat4 m = c.transform().localToWorld();
  const eng::Vec2 size = c.fitToSprite ? s.drawnSize() : eng::Vec2(c.size);
  Box b;
  for (eng::Vec2 corner : {eng::Vec2(-1, -1), eng::Vec2(1, -1), eng::Vec2(1, 1), eng::Vec2(-1, 1)})
    b.add(eng::Vec2(m * eng::Vec4(eng::Vec2(c.center) + corner * size * 0.5f, c.center.z, 1.f)));
  return b;
}

Box spriteBox(const eng::SpriteRenderer& s) {
  const eng::Mat4 m = s.transform().localToWorld();
  const eng::Vec2 h = s.drawnSize() * 0.5f;
  Box b;
  for (eng::Vec2 corner : {eng::Vec2(-h.x, -h.y), eng::Vec2(h.x, -h.y), eng::Vec2(h.x, h.y), eng::Vec2(-h.x, h.y)})
    b.add(eng::Vec2(m * eng::Vec4(corner, 0.f, 1.f)));
  return b;
}

// What is wrong with one collider, or "" when it lies over its sprite: its middle on the drawing and
// the drawing's middle under it. It may be smaller than the drawing (a socket's mouth) or reach past it
// (a small screw made easier to tap), but not lie off to one side.
std::string misplaced(const eng::BoxCollider& c, const eng::SpriteRenderer& s) {
  const Box col = colliderBox(c, s), drawn = spriteBox(s);
  if (drawn.area() <= 0) return "";
  std::ostringstream out;
  out.precision(3);
  if (!drawn.contains(col.middle()))
    out << "its middle (" << col.middle().x << ", " << col.middle().y << ") lies off the drawing; ";
  if (!col.contains(drawn.middle()))
    out << "the drawing's middle (" << drawn.middle().x << ", " << drawn.middle().y << ") lies outside it";
  return out.str();
}

std::vector<std::string> sceneFiles() {
  std::ifstream in(std::string(REPAIRSHOP_SOURCE_ASSETS) + "/scenes/build.json");
  return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

class CollidersTest : public ::testing::TestWithParam<int> {};

TEST_P(CollidersTest, EachLiesOverItsDrawing) {
  test::TestGame game;
  ASSERT_TRUE(game.start(GetParam()));
  game.frames(1);  // colliders without a size fit their sprites when they wake
  for (eng::GameObject* o : game->allObjects()) {
    const auto* c = o->getComponent<eng::BoxCollider>();
    const auto* s = o->getComponent<eng::SpriteRenderer>();
    if (!c || !s || s->sprite.empty()) continue;
    if (const std::string why = misplaced(*c, *s); !why.empty()) ADD_FAILURE() << o->name << ": " << why;
  }
}

INSTANTIATE_TEST_SUITE_P(SceneFiles, CollidersTest, ::testing::Range(0, static_cast<int>(sceneFiles().size())),
                         [](const auto& info) {
                           std::string name = sceneFiles()[static_cast<std::size_t>(info.param)];
                           name = name.substr(0, name.find('.'));
                           std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return "scene" + name;
                         });

}  // namespace
