#include "screens/SettingsPanel.h"

#include <string>

#include "core/Languages.h"
#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

ENG_REFLECT(SettingsPanel) {
  r.method("Toggle", &SettingsPanel::Toggle);
  r.method("Close", &SettingsPanel::Close);
  r.method("NextLanguage", &SettingsPanel::NextLanguage);
}

namespace {

using eng::Vec3;

// In front of everything, the leave box and the quit box included (the panel opens over them).
constexpr float kPanelZ = -9.f;
constexpr int kOrder = 100;
constexpr float kShadeScale = 1.6f;  // past the widest window around the 3:2 view
// ui/panel (6 x 4 units, its white field x -2.8..2.8, y -1.68..1.8) drawn a fifth larger: room for the
// title and four rows.
constexpr float kPanelScale = 1.2f;
constexpr float kTitleY = 1.68f;
constexpr float kFirstRowY = 0.86f, kRowStep = 0.82f;
constexpr float kIconX = -2.55f, kLabelX = -1.95f;
// A row's name is laid out from kLabelX to just short of its control (the switch, the language button).
constexpr float kLabelWidth = 3.0f;
// The language button: ui/btn_wide (2.4 x 0.9) at three quarters, its language's name on it.
constexpr float kLanguageScale = 0.75f;
constexpr Vec3 kClosePosition{2.8f, kTitleY, -0.5f};
// Dark outline ink on the panel's light field: well over the 4.5:1 that text needs.
const eng::Color kInk(0.17f, 0.18f, 0.26f, 1.f);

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

eng::Text& label(eng::Engine& e, eng::GameObject& parent, std::string name, Vec3 at, const char* key, eng::Vec2 box,
                 float size, bool bold) {
  auto& t = child(e, parent, std::move(name), at).addComponent<eng::Text>();
  t.key = key;
  t.size = box;
  e.texts().apply(t);
  t.fontSize = size;
  t.bold = bold;
  t.color = kInk;
  t.sortingOrder = kOrder + 3;
  return t;
}

ToolButton& tappable(eng::Engine& e, eng::GameObject& o, eng::GameObject& target, const char* message) {
  o.addComponent<eng::BoxCollider>();  // fits its sprite when the panel first opens
  auto& tb = o.addComponent<ToolButton>();
  tb.targetObject = &target;
  tb.TouchUp = message;
  tb.buttonPressedSound = e.resources().clip("audio/button");
  return tb;
}

const char* switchSprite(bool on) { return on ? "ui/switch_on" : "ui/switch_off"; }

}  // namespace

SettingsPanel* SettingsPanel::of(eng::Engine& e) {
  eng::GameObject* o = e.find(kObject);
  return o ? o->getComponent<SettingsPanel>() : nullptr;
}

SettingsPanel& SettingsPanel::addTo(eng::Engine& e) {
  eng::GameObject& root = e.createObject(kObject);
  root.transform.localPosition = {0.f, 0.f, kPanelZ};
  eng::GameObject& box = child(e, root, kBox, {0.f, 0.f, 0.f});
  box.setActive(false);  // its children wake, and their colliders fit, when it first opens

  eng::GameObject& shade = child(e, box, "settingsShade", {0.f, 0.f, 0.f});
  shade.transform.localScale = {kShadeScale, kShadeScale, 1.f};
  drawn(shade, "ui/shade", kOrder);
  shade.addComponent<eng::BoxCollider>();
  eng::GameObject& panel = child(e, box, "settingsBack", {0.f, 0.f, -0.3f});
  panel.transform.localScale = {kPanelScale, kPanelScale, 1.f};
  drawn(panel, "ui/panel", kOrder + 1);
  label(e, box, "settingsTitle", {0.f, kTitleY, -0.4f}, "settings.title", {4.6f, 0.6f}, 0.42f, true);

  eng::GameObject& closer = child(e, box, kClose, kClosePosition);
  closer.transform.localScale = {0.7f, 0.7f, 1.f};
  drawn(closer, "screens_extra/btn_round_red", kOrder + 2);
  tappable(e, closer, root, "Close");
  drawn(child(e, closer, std::string(kClose) + "Icon", {0.f, 0.03f, -0.01f}), "ui/icon_close", kOrder + 3);

  auto& me = root.addComponent<SettingsPanel>();
  me.box_ = &box;
  me.addSwitch(Settings::Switch::Music, "musicToggle", "settings.music", "ui/icon_music");
  me.addSwitch(Settings::Switch::Sound, "soundToggle", "settings.sound", "ui/icon_sound");
  me.addSwitch(Settings::Switch::Vibration, "vibrationToggle", "settings.vibration", "ui/icon_vibration");
  me.addLanguageChoice();
  return me;
}

eng::GameObject* SettingsPanel::addRow(const std::string& name, const char* labelKey, const char* icon) {
  eng::GameObject* box = box_.get();
  if (!box || rows_ >= kRows) return nullptr;
  eng::Engine& e = engine();
  const float y = kFirstRowY - kRowStep * static_cast<float>(rows_++);
  eng::GameObject& row = child(e, *box, name + "Row", {0.f, y, -0.5f});
  eng::GameObject& base = child(e, row, name + "Icon", {kIconX, 0.f, 0.f});
  base.transform.localScale = {0.56f, 0.56f, 1.f};
  drawn(base, "ui/btn_round", kOrder + 2);
  drawn(child(e, base, name + "Glyph", {0.f, 0.03f, -0.01f}), icon, kOrder + 3);
  // A left-aligned text with a box starts at the box's left edge: the object sits at its middle.
  ::label(e, row, name + "Label", {kLabelX + kLabelWidth / 2, 0.f, 0.f}, labelKey, {kLabelWidth, 0.7f}, 0.32f, false)
      .align = eng::TextAlign::Left;
  return &row;
}

void SettingsPanel::addSwitch(Settings::Switch s, const char* name, const char* label, const char* icon) {
  eng::GameObject* row = addRow(name, label, icon);
  if (!row) return;
  eng::Engine& e = engine();
  eng::GameObject& toggle = child(e, *row, name, {kControlX, 0.f, 0.f});
  drawn(toggle, switchSprite(true), kOrder + 2);
  tappable(e, toggle, gameObject(), "Toggle").ObjectNumber = switchCount_ + 1;
  switches_[switchCount_] = {s, &toggle};
  show(switches_[switchCount_++]);
}

void SettingsPanel::addLanguageChoice() {
  eng::GameObject* row = addRow("language", "settings.language", "ui/icon_language");
  if (!row) return;
  eng::Engine& e = engine();
  eng::GameObject& choice = child(e, *row, kLanguage, {kControlX, 0.f, 0.f});
  choice.transform.localScale = {kLanguageScale, kLanguageScale, 1.f};
  drawn(choice, "ui/btn_wide", kOrder + 2);
  tappable(e, choice, gameObject(), "NextLanguage");
  auto& name = child(e, choice, std::string(kLanguage) + "Name", {0.f, 0.03f, -0.01f}).addComponent<eng::Text>();
  name.size = {2.1f, 0.75f};  // a long name ("Português (Brasil)") takes two lines
  name.fontSize = 0.3f;
  name.bold = true;
  name.color = eng::kWhite;
  name.sortingOrder = kOrder + 3;
  languageName_ = &name;
  showLanguage();
}

void SettingsPanel::showLanguage() {
  eng::Text* name = languageName_.get();
  const eng::TextTable* spoken = engine().texts().table();
  if (name) name->text = spoken ? spoken->name : "";
}

void SettingsPanel::NextLanguage() {
  if (!isOpen()) return;
  eng::Engine& e = engine();
  const auto& all = game::Languages::of(e.resources().root()).all();
  const eng::TextTable* spoken = e.texts().table();
  if (all.empty() || !spoken) return;
  std::size_t i = 0;
  while (i < all.size() && all[i].code != spoken->code) ++i;
  // The player's choice from now on, kept for the next start.
  game::useLanguage(e, all[(i + 1) % all.size()].code, true);
  showLanguage();
}

void SettingsPanel::show(const SwitchRow& row) {
  if (eng::GameObject* t = row.toggle.get())
    if (auto* s = t->getComponent<eng::SpriteRenderer>()) s->sprite = switchSprite(Settings::isOn(engine(), row.setting));
}

bool SettingsPanel::isOpen() const {
  const eng::GameObject* box = box_.get();
  return box && box->activeSelf();
}

void SettingsPanel::open() {
  if (isOpen()) return;
  for (int i = 0; i < switchCount_; ++i) show(switches_[i]);
  showLanguage();
  if (eng::GameObject* box = box_.get()) box->setActive(true);
}

void SettingsPanel::close() {
  if (eng::GameObject* box = box_.get()) box->setActive(false);
}

void SettingsPanel::update() {
  if (isOpen() && engine().input().backDown()) close();
}

void SettingsPanel::Toggle(int row) {
  if (!isOpen() || row < 1 || row > switchCount_) return;
  const SwitchRow& r = switches_[row - 1];
  Settings::set(engine(), r.setting, !Settings::isOn(engine(), r.setting));
  show(r);
  // Switched on, the vibration says so at once.
  if (r.setting == Settings::Switch::Vibration) Settings::vibrate(engine(), Settings::kTaskPulseMs);
}

void SettingsPanel::Close() { close(); }
