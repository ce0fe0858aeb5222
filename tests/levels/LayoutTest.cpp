// Where things come to rest, checked on the real scene files through the report's "bounds" (a picture's
// whole canvas, its transparent margin included): nothing the player must see at rest is cut by the 3:2
// view's edge, and the "next" arrow at its rest covers none of what its scene leaves beside it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/Report.h"
#include "core/SceneList.h"
#include "kit/SceneEnd.h"
#include "levels/laptop/VoltmeterCheck.h"
#include "levels/laptop/s2_Battery.h"
#include "support/LevelScene.h"

namespace {

using eng::Vec3;

struct Box {
  float left, bottom, right, top;
};

std::string show(const Box& b) {
  return "[" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + ", " + std::to_string(b.right) + ", " +
         std::to_string(b.top) + "]";
}

constexpr Box kView{-4.8f, -3.2f, 4.8f, 3.2f};
constexpr float kSlack = 0.005f;

bool inside(const Box& in, const Box& out) {
  return in.left >= out.left - kSlack && in.right <= out.right + kSlack && in.bottom >= out.bottom - kSlack &&
         in.top <= out.top + kSlack;
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
         b.bottom < a.top - kSlack;
}

// An object put where it rests (its local position, or where the scene file has it), at its size and turn there.
struct Placed {
  const char* object;
  bool moved = false;
  Vec3 local{};
  Vec3 scale{1.f, 1.f, 1.f};
  float turn = 0.f;  // degrees about z
};

Placed asideOnTable(const char* object, const s2_Battery::Aside& a) { return {object, true, a.at, a.scale, a.turn}; }

class Layout : public test::LevelScene {
 protected:
  void place(const Placed& p) {
    eng::GameObject& o = obj(p.object);
    for (eng::Transform* t = &o.transform; t; t = t->parent()) t->gameObject().setActive(true);
    if (!p.moved) return;
    o.transform.localPosition = p.local;
    o.transform.localScale = p.scale;
    o.transform.setLocalEulerAngles({0.f, 0.f, p.turn});
  }
  // The object's picture in the world, as the report has it.
  Box bounds(const std::string& name) {
    const nlohmann::json report = app::makeReport(game.engine());
    for (const auto& o : report["objects"]) {
      if (o["name"] != name || !o.contains("bounds") || !o["bounds"].is_array()) continue;
      const auto& b = o["bounds"];
      return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    ADD_FAILURE() << name << ": no active sprite with bounds";
    return {};
  }
};

struct RestCase {
  const char* name;
  int scene, device;
  std::vector<Placed> setting;  // placed first (a device in place, say), then `shown`
  Placed shown;
};

TEST_F(Layout, WhatThePlayerMustSeeAtRestIsInsideTheView) {
  const RestCase cases[] = {
      {"fridge drop zone beside the fridge", scenes::kFridge, 4, {}, {"pointer3"}},
      {"fridge drop zone in the compressor bay", scenes::kFridge, 4, {}, {"pointer5"}},
      {"TV chip rack", scenes::kTV, 3, {}, {"chipTray"}},
      {"camera parts tray", scenes::kCamera, 5, {}, {"partsTray"}},
      {"the arrow at its rest", scenes::kTV, 3, {}, {"next", true, kit::kNextRest}},
      {"the voltmeter's card beside the meter", scenes::kChips, 1, {}, {"text", true, VoltmeterCheck::kTextAside}},
      {"the tablet's back", scenes::kBattery, 2, {}, {"tablet"}},
      {"the tablet's lid put aside", scenes::kBattery, 2, {}, asideOnTable("lid", s2_Battery::kLidAside)},
      {"the tablet's old battery put aside", scenes::kBattery, 2, {}, asideOnTable("old", s2_Battery::kOldAside)},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.scene, c.device, 1);
    for (const Placed& p : c.setting) place(p);
    place(c.shown);
    const Box b = bounds(c.shown.object);
    EXPECT_TRUE(inside(b, kView)) << c.shown.object << " at " << show(b);
  }
}

struct ClearCase {
  const char* name;
  int scene, device;
  Placed a, b;  // both in place at once, neither covering the other
};

TEST_F(Layout, WhatIsPutAsideLiesClearOfTheDeviceAndOfWhatThePlayerReaches) {
  const Placed lid = asideOnTable("lid", s2_Battery::kLidAside), old = asideOnTable("old", s2_Battery::kOldAside);
  const ClearCase cases[] = {
      {"the tablet's lid and the tablet", scenes::kBattery, 2, lid, {"tablet"}},
      {"the old battery and the tablet", scenes::kBattery, 2, old, {"tablet"}},
      {"the lid and the old battery", scenes::kBattery, 2, lid, old},
      {"the lid and the new-battery button", scenes::kBattery, 2, lid, {"btn", true, s2_Battery::kBtnShown}},
      {"the old battery and the arrow at its rest", scenes::kBattery, 2, old, {"next", true, kit::kNextRest}},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.scene, c.device, 1);
    place(c.a);
    place(c.b);
    const Box a = bounds(c.a.object), b = bounds(c.b.object);
    EXPECT_FALSE(overlap(a, b)) << c.a.object << " " << show(a) << " covers " << c.b.object << " " << show(b);
  }
}

struct ArrowCase {
  const char* name;
  int scene, device;
  std::vector<Placed> setting;          // what the scene has in place when the arrow comes
  std::vector<const char*> uncovered;   // what the arrow must leave in sight
};

TEST_F(Layout, TheNextArrowRestsClearOfWhatTheSceneLeavesBesideIt) {
  const ArrowCase cases[] = {
      {"cleaning, the laptop", scenes::kCleaning, 1, {}, {"laptop"}},
      {"screen, the underside's corner screws",
       scenes::kScreen,
       1,
       {{"laptopbottom", true, {0.f, -1.94f, 1.f}}},
       {"screw3", "screw4"}},
      {"chips, the parts tray and the iron on it",
       scenes::kChips,
       1,
       {{"gun", true, {3.9f, -1.05f, 1.f}}},
       {"tray", "gun"}},
      {"TV, the chip rack", scenes::kTV, 3, {}, {"chipTray"}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.scene, c.device, 1);
    for (const Placed& p : c.setting) place(p);
    place({"next", true, kit::kNextRest});
    const Box arrow = bounds("next");
    for (const char* name : c.uncovered) {
      const Box b = bounds(name);
      EXPECT_FALSE(overlap(arrow, b)) << "the arrow " << show(arrow) << " covers " << name << " " << show(b);
    }
  }
}

}  // namespace
