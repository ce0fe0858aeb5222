#include "screens/LeaveRepair.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "screens/LoadingScreen.h"
#include "screens/SettingsPanel.h"

ENG_REFLECT(LeaveRepair) {
  r.method("BtnYes", &LeaveRepair::BtnYes);
  r.method("BtnNo", &LeaveRepair::BtnNo);
  r.method("BtnSettings", &LeaveRepair::BtnSettings);
}

namespace {

using eng::Vec3;

// In front of every scene object (the camera looks from z -10, scene colliders lie at z 0 to 2) and
// drawn above them; the menu's quit dialog uses the same art.
constexpr float kBoxZ = -8.f;
constexpr int kOrder = 90;
// The shade reaches past the widest window around the 3:2 view.
constexpr float kShadeScale = 1.6f;

eng::GameObject& child(eng::Engine& e, eng::GameObject& parent, std::string name, Vec3 at) {
  eng::GameObject& o = e.createObject(std::move(name), &parent.transform);
  o.transform.localPosition = at;
  return o;
}

eng::SpriteRenderer& drawn(eng::GameObject& o, const char* sprite, int order) {
  auto& s = o.addComponent<eng::SpriteRenderer>();
  s.sprite = sprite;
  s.sortingOrder = order;
  return s;
}

eng::Text& label(eng::Engine& e, eng::GameObject& box, const char* name, Vec3 at, const char* key, eng::Vec2 area,
                 float size, bool bold, eng::Color color) {
  auto& t = child(e, box, name, at).addComponent<eng::Text>();
  t.key = key;
  t.size = area;
  e.texts().apply(t);
  t.fontSize = size;
  t.bold = bold;
  t.color = color;
  t.sortingOrder = kOrder + 2;
  return t;
}

void button(eng::Engine& e, eng::GameObject& box, eng::GameObject& target, const char* name, float x,
            const char* base, const char* icon, const char* message) {
  eng::GameObject& b = child(e, box, name, {x, -0.95f, -0.5f});
  b.transform.localScale = {0.95f, 0.95f, 1.f};
  drawn(b, base, kOrder + 2);
  b.addComponent<eng::BoxCollider>();  // fits the round base when the box first opens
  auto& tb = b.addComponent<ToolButton>();
  tb.targetObject = &target;
  tb.TouchUp = message;
  tb.buttonPressedSound = e.resources().clip("audio/button");
  drawn(child(e, b, std::string(name) + "Icon", {0.f, 0.03f, -0.01f}), icon, kOrder + 3);
}

}  // namespace

void LeaveRepair::install(eng::Engine& e) {
  e.sceneHooks.push_back([&e] {
    if (scenes::isRepair(e.sceneIndex())) addTo(e);
  });
}

LeaveRepair& LeaveRepair::addTo(eng::Engine& e) {
  eng::GameObject& root = e.createObject(kObject);
  root.transform.localPosition = {0.f, 0.f, kBoxZ};
  eng::GameObject& box = child(e, root, kBox, {0.f, 0.f, 0.f});
  box.setActive(false);  // its children wake, and their colliders fit, when it first opens

  eng::GameObject& shade = child(e, box, "leaveShade", {0.f, 0.f, 0.f});
  shade.transform.localScale = {kShadeScale, kShadeScale, 1.f};
  drawn(shade, "ui/shade", kOrder);
  shade.addComponent<eng::BoxCollider>();
  drawn(child(e, box, "leavePanel", {0.f, 0.f, -0.3f}), "dialog/panel", kOrder + 1);
  label(e, box, "leaveTitle", {0.f, 1.36f, -0.4f}, "leave.title", {5.4f, 0.75f}, 0.36f, true, eng::kWhite);
  eng::Text& message = label(e, box, "leaveMessage", {0.f, 0.27f, -0.4f}, kBefore, {5.0f, 0.95f}, 0.26f, false,
                             eng::Color(0.17f, 0.18f, 0.26f, 1.f));
  // The quit dialog's three places: No, the settings, Yes.
  button(e, box, root, "leaveNo", -1.6f, "screens_extra/btn_round_red", "ui/icon_no", "BtnNo");
  button(e, box, root, "leaveSettings", 0.f, "ui/btn_round", "ui/icon_settings", "BtnSettings");
  button(e, box, root, "leaveYes", 1.6f, "screens_extra/btn_round_green", "ui/icon_yes", "BtnYes");
  SettingsPanel::addTo(e);  // opens over the box

  auto& leave = root.addComponent<LeaveRepair>();
  leave.box_ = &box;
  leave.message_ = &message;
  return leave;
}

void LeaveRepair::levelFinished(eng::Engine& e) {
  eng::GameObject* root = e.find(kObject);
  LeaveRepair* leave = root ? root->getComponent<LeaveRepair>() : nullptr;
  if (eng::Text* t = leave ? leave->message_.get() : nullptr) {
    t->key = kAfter;
    e.texts().apply(*t);
  }
}

bool LeaveRepair::isOpen() const {
  const eng::GameObject* box = box_.get();
  return box && box->activeSelf();
}

void LeaveRepair::update() {
  eng::Engine& e = engine();
  // Once the scene is on its way out (its own end, or Yes) there is nothing left to leave.
  if (!e.input().backDown() || isOpen() || e.pendingScene() >= 0) return;
  open();
}

void LeaveRepair::open() {
  eng::Engine& e = engine();
  e.releasePress();  // a tool in the finger goes back, as if let go
  timeScale_ = e.time().timeScale;
  e.time().timeScale = 0.f;
  if (eng::GameObject* box = box_.get()) box->setActive(true);
}

void LeaveRepair::close() {
  if (eng::GameObject* box = box_.get()) box->setActive(false);
  engine().time().timeScale = timeScale_;
}

void LeaveRepair::onDestroy() {
  // A scene that goes while the box is up does not leave the game paused.
  if (isOpen()) engine().time().timeScale = timeScale_;
}

void LeaveRepair::BtnSettings() {
  if (!isOpen()) return;
  if (SettingsPanel* panel = SettingsPanel::of(engine())) panel->open();
}

void LeaveRepair::BtnNo() {
  if (isOpen()) close();
}

void LeaveRepair::BtnYes() {
  if (!isOpen()) return;
  close();
  // Every level's flags and counters start afresh; the unlock keys are preferences and stay.
  GameManager::Instance().resetForCameraLevel();
  LoadingScreen::handOff(engine(), scenes::kSelection);
}
