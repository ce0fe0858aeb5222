// Where things come to rest, checked on the real scene files through the report's "bounds" (a picture's
// whole canvas, its transparent margin included): nothing the player must see at rest is cut by the 3:2
// view's edge (with 0.1 units to spare), the "next" arrow at its rest covers none of what its scene leaves
// beside it, and every text is large enough to read on a phone and stands out from what lies behind it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#ifdef REPAIRSHOP_HAS_DESKTOP
#include <SDL.h>
#include <SDL_image.h>
#endif

#include "app/Report.h"
#include "core/SceneList.h"
#include "kit/SceneEnd.h"
#include "levels/laptop/VoltmeterCheck.h"
#include "levels/laptop/s1_Laptop.h"
#include "levels/laptop/s2_Battery.h"
#include "levels/laptop/s3_Screen.h"
#include "levels/laptop/s4_Chips.h"
#include "levels/laptop/s5_Broken.h"
#include "levels/tv/TV.h"
#include "platform/Engine.h"
#include "platform/UI.h"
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
// What rests in the view keeps this far from its edge: a phone's rounded corners and a thumb's edge.
constexpr float kSpare = 0.1f;
constexpr Box kRestArea{kView.left + kSpare, kView.bottom + kSpare, kView.right - kSpare, kView.top - kSpare};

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

Placed placedAt(const char* object, Vec3 local) { return {object, true, local}; }

// The chip scene's meter open (where the scene file has it, at the size it opens to) and its card.
Placed chipMeterOpen() {
  const float s = s4_Chips::kMeter.openScale;
  return {"popup", true, {3.88f, 1.62f, 0.f}, {s, s, 1.f}};
}
Placed chipCard() { return placedAt("text", s4_Chips::kMeter.textAt); }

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

// A text as the report gives it.
struct ShownText {
  std::string object, text;
  float height;
  Box box;
  int order;
};

std::vector<ShownText> textsOf(const nlohmann::json& report) {
  std::vector<ShownText> out;
  for (const auto& o : report["objects"]) {
    if (!o.contains("text") || !o["bounds"].is_array()) continue;
    const auto& b = o["bounds"];
    out.push_back({o["name"].get<std::string>(), o["text"].get<std::string>(), o["textHeight"].get<float>(),
                   {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()},
                   o["sortingOrder"].get<int>()});
  }
  return out;
}

// Every scene as a player meets it a few seconds in, for the device it is played with, each of its
// texts shown with what holds it (panels and boxes that open later included).
struct SceneVisit {
  const char* name;
  int scene, device;
  std::vector<Placed> opened = {};  // panels shown at their open size, which their scene file has shut
};

const SceneVisit kVisits[] = {
    {"main menu", scenes::kMainMenu, 0},   {"selection", scenes::kSelection, 0},
    {"cleaning", scenes::kCleaning, 1},    {"laptop screen", scenes::kScreen, 1},
    {"chips", scenes::kChips, 2},          {"tablet battery", scenes::kBattery, 2},
    {"broken screen", scenes::kBrokenScreen, 2}, {"camera", scenes::kCamera, 5},
    {"fridge", scenes::kFridge, 4},        {"TV", scenes::kTV, 3, {{"popup", true, {0.9f, 0.1f, 1.f}}}},
    {"final", scenes::kFinal, 1},          {"loading", scenes::kLoading, 1},
    {"protector", scenes::kProtector, 2},
};

constexpr float kReadable = 0.23f;  // 14 CSS px on an 844 x 390 phone: body text
constexpr float kContrast = 4.5f;

class Texts : public Layout {
 protected:
  // Enters the scene, lets its openings play, and shows every text object with its ancestors.
  void visit(const SceneVisit& v) {
    enter(v.scene, v.device, 1);
    game.wait(4.0);
    for (const Placed& p : v.opened) place(p);
    for (eng::GameObject* o : game.engine().allObjects())
      if (o->getComponent<eng::Text>())
        for (eng::Transform* t = &o->transform; t; t = t->parent()) t->gameObject().setActive(true);
  }
};

TEST_F(Texts, EveryTextIsLargeEnoughToReadOnAPhone) {
  for (const SceneVisit& v : kVisits) {
    SCOPED_TRACE(v.name);
    visit(v);
    for (const ShownText& t : textsOf(app::makeReport(game.engine())))
      EXPECT_GE(t.height, kReadable - 0.001f) << t.object << " \"" << t.text << "\"";
  }
}

#ifdef REPAIRSHOP_HAS_DESKTOP
// What lies behind a text, read from the sprites' own pictures: at points spread over the text's box,
// the topmost picture drawn under the text that is solid there (tint included).
class Backdrop {
 public:
  ~Backdrop() {
    for (auto& [path, s] : images_)
      if (s) SDL_FreeSurface(s);
  }
  // The colour behind (x, y), or false when no solid picture lies there.
  bool colourAt(eng::Engine& engine, float x, float y, int belowOrder, eng::Color& out) {
    const eng::SpriteRenderer* best = nullptr;
    eng::Color bestColour{};
    int bestOrder = -1000000;
    float bestZ = 0;
    for (eng::GameObject* o : engine.allObjects()) {
      if (!o->activeInHierarchy()) continue;
      const auto* s = o->getComponent<eng::SpriteRenderer>();
      if (!s || !s->enabled() || s->sprite.empty() || s->sortingOrder >= belowOrder) continue;
      const eng::Mat4 m = o->transform.localToWorld();
      if (best && (s->sortingOrder < bestOrder || (s->sortingOrder == bestOrder && m[3][2] > bestZ))) continue;
      eng::Color c;
      if (!sample(*s, glm::inverse(m), x, y, c) || c.a < 0.5f) continue;
      best = s, bestColour = c, bestOrder = s->sortingOrder, bestZ = m[3][2];
    }
    out = bestColour;
    return best != nullptr;
  }

 private:
  std::map<std::string, SDL_Surface*> images_;

  SDL_Surface* image(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    SDL_Surface* raw = IMG_Load((std::string(REPAIRSHOP_SOURCE_ASSETS) + "/sprites/" + path + ".png").c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return images_[path] = s;
  }
  // Where a point of the drawn rectangle falls on the picture: straight through, or through the
  // painter's nine slices (corners of half the picture's shorter side).
  static float toPixel(float at, float drawn, float pixels, float border, bool sliced) {
    const float t = at + drawn / 2;  // 0 .. drawn
    if (!sliced) return t / drawn * pixels;
    const float b = std::min(border / 200.f, drawn / 2);
    if (t < b) return t / b * border;
    if (t > drawn - b) return pixels - (drawn - t) / b * border;
    return border + (t - b) / std::max(drawn - 2 * b, 1e-4f) * (pixels - 2 * border);
  }
  bool sample(const eng::SpriteRenderer& s, const eng::Mat4& toLocal, float x, float y, eng::Color& out) {
    const eng::Vec4 p = toLocal * eng::Vec4(x, y, 0.f, 1.f);
    const eng::Vec2 size = s.drawnSize();
    // A picture scaled to nothing (mid-tween) has no inverse: it covers no point.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (size.x <= 0 || size.y <= 0 || std::fabs(p.x) > size.x / 2 || std::fabs(p.y) > size.y / 2) return false;
    SDL_Surface* img = image(s.sprite);
    if (!img) return false;
    const bool sliced = s.drawMode == eng::DrawMode::Sliced;
    const float border = static_cast<float>(std::min(img->w, img->h)) / 2;
    float u = toPixel(p.x, size.x, static_cast<float>(img->w), border, sliced);
    float v = static_cast<float>(img->h) - toPixel(p.y, size.y, static_cast<float>(img->h), border, sliced);
    if (s.flipX) u = static_cast<float>(img->w) - u;
    if (s.flipY) v = static_cast<float>(img->h) - v;
    const int px = std::clamp(static_cast<int>(u), 0, img->w - 1), py = std::clamp(static_cast<int>(v), 0, img->h - 1);
    const auto* q = static_cast<const Uint8*>(img->pixels) + py * img->pitch + px * 4;
    out = {q[0] / 255.f * s.color.r, q[1] / 255.f * s.color.g, q[2] / 255.f * s.color.b, q[3] / 255.f * s.color.a};
    return true;
  }
};

float luminance(const eng::Color& c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(const eng::Color& a, const eng::Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Most of a text's box (outlines and specks aside) must stand 4.5 : 1 off the text's colour.
TEST_F(Texts, EveryTextStandsOutFromWhatLiesBehindIt) {
  Backdrop backdrop;
  for (const SceneVisit& v : kVisits) {
    SCOPED_TRACE(v.name);
    visit(v);
    eng::Engine& engine = game.engine();
    for (eng::GameObject* o : engine.allObjects()) {
      const auto* text = o->getComponent<eng::Text>();
      if (!text || text->text.empty()) continue;
      nlohmann::json report = app::makeReport(engine);
      const auto& b = std::find_if(report["objects"].begin(), report["objects"].end(),
                                   [&](const auto& j) { return j["name"] == o->name && j.contains("text"); });
      if (b == report["objects"].end() || !(*b)["bounds"].is_array()) continue;
      const auto& r = (*b)["bounds"];
      std::vector<float> ratios;
      for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 5; ++j) {
          const float x = r[0].get<float>() + (r[2].get<float>() - r[0].get<float>()) * (i + 0.5f) / 9;
          const float y = r[1].get<float>() + (r[3].get<float>() - r[1].get<float>()) * (j + 0.5f) / 5;
          eng::Color behind;
          if (backdrop.colourAt(engine, x, y, text->sortingOrder, behind)) ratios.push_back(contrast(text->color, behind));
        }
      if (ratios.empty()) continue;
      std::sort(ratios.begin(), ratios.end());
      const float typical = ratios[ratios.size() / 5];  // four in five points at least this
      EXPECT_GE(typical, kContrast) << o->name << " \"" << text->text << "\"";
    }
  }
}
#endif  // REPAIRSHOP_HAS_DESKTOP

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
      {"TV chip rack", scenes::kTV, 3, {}, {"chipTray", true, TV::kRackIn}},
      {"the TV's back cover put aside",
       scenes::kTV,
       3,
       {{"stand", true, {0.f, -1.04f, 1.f}}},
       {"back_cover", true, TV::kCoverAside, TV::kCoverAsideSize}},
      {"camera parts tray", scenes::kCamera, 5, {}, {"partsTray"}},
      {"the arrow at its rest", scenes::kTV, 3, {}, {"next", true, kit::kNextRest}},
      {"the voltmeter's card beside the meter", scenes::kScreen, 1, {}, placedAt("text", s3_Screen::kMeter.textAt)},
      {"the chip scene's open meter", scenes::kChips, 1, {}, chipMeterOpen()},
      {"the chip scene's meter card", scenes::kChips, 1, {}, chipCard()},
      {"the spray bottle waiting on the desk", scenes::kCleaning, 1, {}, placedAt("item1", s1_Laptop::kBottleWait)},
      {"the towel waiting on the desk", scenes::kCleaning, 1, {}, placedAt("item2", s1_Laptop::kTowelWait)},
      {"the blower waiting on the desk", scenes::kCleaning, 2, {}, placedAt("item3", s1_Laptop::kBlowerWait)},
      {"the screen scene's tool caddy", scenes::kScreen, 1, {}, {"toolStand"}},
      {"the laptop's underside turned over", scenes::kScreen, 1, {}, placedAt("laptopbottom", s3_Screen::kLaptopBottomIn)},
      {"the tablet opened", scenes::kScreen, 2, {}, placedAt("tabletbottom", s3_Screen::kTabletBottomIn)},
      {"the battery scene's screwdriver in its caddy", scenes::kBattery, 2, {}, placedAt("item1", s2_Battery::kDriverWait)},
      {"the battery scene's tool caddy", scenes::kBattery, 2, {}, {"toolStand"}},
      {"a screw taken out, right of the underside", scenes::kScreen, 1,
       {placedAt("laptopbottom", s3_Screen::kLaptopBottomIn)}, placedAt("screw1", s3_Screen::kScrewOutLaptop[0])},
      {"the lowest screw taken out, left of the underside", scenes::kScreen, 1,
       {placedAt("laptopbottom", s3_Screen::kLaptopBottomIn)}, placedAt("screw4", s3_Screen::kScrewOutLaptop[3])},
      {"the glue waiting on the desk", scenes::kBrokenScreen, 1, {}, placedAt("item2", s5_Broken::kGlueToolWait)},
      {"the battery scene's probe waiting", scenes::kBattery, 2, {}, placedAt("wire1", s2_Battery::kMeter.w1)},
      {"the screen scene's probe waiting", scenes::kScreen, 1, {}, placedAt("wire1", s3_Screen::kMeter.w1)},
      {"the chip scene's probes waiting", scenes::kChips, 1, {}, placedAt("wire2", s4_Chips::kMeter.w2)},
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
    EXPECT_TRUE(inside(b, kRestArea)) << c.shown.object << " at " << show(b);
  }
}

// A tool where it waits for the finger, reached by playing the scene: it rests on what holds it (a rail, a
// tray, the bench), wholly inside the view.
struct WaitingCase {
  const char* name;
  int scene, device;
  std::vector<const char*> taps;  // what the player taps first, each once it has come in
  const char* shown;
};

TEST_F(Layout, AToolWaitingForTheFingerIsInsideTheView) {
  const WaitingCase cases[] = {
      {"TV screwdriver on the pegboard", scenes::kTV, 3, {}, "item1"},
      {"camera brush on its hook", scenes::kCamera, 5, {"btn"}, "brush"},
      {"camera glue in the parts tray", scenes::kCamera, 5, {}, "gluebottle"},
  };
  for (const WaitingCase& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.scene, c.device, 1);
    for (const char* name : c.taps) {
      game.wait(3.0);
      ASSERT_TRUE(game.tap(name));
    }
    game.wait(4.0);
    const Box b = bounds(c.shown);
    EXPECT_TRUE(inside(b, kRestArea)) << c.shown << " at " << show(b);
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
      {"the chip scene's open meter and the laptop's board", scenes::kChips, 1, chipMeterOpen(), {"laptopBoard"}},
      {"the chip scene's open meter and the tablet's board", scenes::kChips, 2, chipMeterOpen(), {"tabletBoard"}},
      {"the chip scene's card and the board", scenes::kChips, 1, chipCard(), {"laptopBoard"}},
      {"the chip scene's card and the open meter", scenes::kChips, 1, chipCard(), chipMeterOpen()},
      {"the screen scene's card and the opened tablet", scenes::kScreen, 2, placedAt("text", s3_Screen::kMeter.textAt),
       placedAt("tabletbottom", s3_Screen::kTabletBottomIn)},
      {"the screwdriver's button and the turned-over underside", scenes::kScreen, 1,
       placedAt("laptopbottom", s3_Screen::kLaptopBottomIn), placedAt("btn2", s3_Screen::kBtn2)},
      {"the chip scene's waiting probe and its card", scenes::kChips, 1, placedAt("wire1", s4_Chips::kMeter.w1), chipCard()},
      {"the blower and the tablet's glass", scenes::kCleaning, 2, placedAt("item3", s1_Laptop::kBlowerWait), {"drops"}},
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

// Both probes fixed on the battery: their handles (the probe's upper half, 0.38 wide) stand clear of
// each other, however close the pads lie.
TEST_F(Layout, TheTwoProbesOnTheBatteryStandApart) {
  struct MeterScene {
    const char* name;
    int scene, device;
    const char* controller;
  };
  const MeterScene cases[] = {
      {"tablet battery", scenes::kBattery, 2, "s2_Battery"},
      {"laptop screen", scenes::kScreen, 1, "s3_Screen"},
      {"chips", scenes::kChips, 1, "s4_Chips"},
  };
  constexpr float kHandleWidth = 0.38f;
  for (const MeterScene& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.scene, c.device, 1);
    auto* meter = obj(c.controller).getComponent<VoltmeterCheck>();
    ASSERT_NE(meter, nullptr);
    meter->fixWires(obj("wire1"));
    meter->fixWires(obj("wire2"));
    for (float along : {0.f, 0.3f, 0.6f}) {  // the probe's centre up to its cable boot
      const Vec3 a = obj("wire1").transform.transformPoint({0.f, along, 0.f});
      const Vec3 b = obj("wire2").transform.transformPoint({0.f, along, 0.f});
      EXPECT_GE(std::fabs(a.x - b.x), kHandleWidth) << "at " << along << " above the centre";
    }
    for (const char* wire : {"wire1", "wire2"}) EXPECT_TRUE(inside(bounds(wire), kRestArea)) << wire << " at " << show(bounds(wire));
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
       {{"laptopbottom", true, s3_Screen::kLaptopBottomIn}},
       {"screw3", "screw4"}},
      {"screen, the screws taken out",
       scenes::kScreen,
       1,
       {{"laptopbottom", true, s3_Screen::kLaptopBottomIn},
        placedAt("screw1", s3_Screen::kScrewOutLaptop[0]), placedAt("screw2", s3_Screen::kScrewOutLaptop[1]),
        placedAt("screw3", s3_Screen::kScrewOutLaptop[2]), placedAt("screw4", s3_Screen::kScrewOutLaptop[3])},
       {"screw1", "screw2", "screw3", "screw4"}},
      {"chips, the parts tray and the iron on it",
       scenes::kChips,
       1,
       {{"gun", true, {3.9f, -1.05f, 1.f}}},
       {"tray", "gun"}},
      {"TV, the chip rack", scenes::kTV, 3, {{"chipTray", true, TV::kRackIn}}, {"chipTray"}},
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
