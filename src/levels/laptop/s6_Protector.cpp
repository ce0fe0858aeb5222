/*
 * Leads the player through the protector film and the pouch as a chain of tween completions that
 * stops at each tap or drop. The button's tap brings the film, and its drop calls btnOut, which
 * clears the button, opens the pouch and makes the tablet draggable. The tablet's drop calls
 * tapOnPouch, which lets the pouch take a tap, and that tap closes it and brings the arrow. The
 * drops and taps arrive by registered name, so those strings must stay in step with their callers.
 */
#include "levels/laptop/s6_Protector.h"

#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "kit/Controls.h"
#include "kit/SceneEnd.h"
#include "kit/ToolButton.h"
#include "levels/laptop/s6_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Tween.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;

ENG_REFLECT(s6_Protector) {
  r.field("check", &s6_Protector::check);
  // Named by the tool buttons and by the drag (btnOut, tapOnPouch).
  r.method("tapScreen", &s6_Protector::tapScreen);
  r.method("btnOut", &s6_Protector::btnOut);
  r.method("tapOnPouch", &s6_Protector::tapOnPouch);
  r.method("tapPouch", &s6_Protector::tapPouch);
  r.method("next", &s6_Protector::next);
}

namespace {

constexpr Vec3 kButtonRest{3.83f, 0.f, 1.f};
constexpr Vec3 kButtonGone{9.f, 0.f, 1.f};
constexpr Vec3 kProtectorWait{1.11f, -0.69f, 1.f};
// The size at which both the open pouch and its closed picture come to rest; the pulse below dips
// from it to 0.6.
constexpr Vec3 kPouchOpen{0.7f, 0.7f, 1.f};
constexpr Vec3 kPouchPulse{0.6f, 0.6f, 1.f};
constexpr Vec3 kPulse{0.85f, 0.85f, 1.f};

}  // namespace

std::vector<kit::NameNeed> s6_Protector::sceneNeeds() {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("s6_Protector").carrying("s6_Protector"),
      object("btn").carrying("ToolButton").carrying("SpriteRenderer"),
      object("hit").carrying("ParticleSystem"),
      object("protector").carrying("SpriteRenderer"),
      object("tab_cover").carrying("ToolButton").carrying("SpriteRenderer"),
      object("tab").carrying("SpriteRenderer"),
      object("cover").carrying("SpriteRenderer"),
      object("closed").carrying("SpriteRenderer"),
      object("next").carrying("ToolButton").carrying("LeftArrowEffect"),
      object("stars").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
  // s6_drag is added only during play, so its names are declared here with the scene's own.
  for (NameNeed& n : s6_drag::sceneNeeds()) needs.push_back(std::move(n));
  return needs;
}

void s6_Protector::start() {
  screens::openRepair(*this, screens::Banner::None);
  steps.moveLocal("btn", kButtonRest, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::screenBtn);
}

void s6_Protector::screenBtn() { kit::offerButton(engine(), "btn"); }

void s6_Protector::tapScreen() {
  kit::tapButton(steps, "btn", "hit");
  steps.moveLocal("protector", kProtectorWait, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::dragItem);
}

// The scale is not set first, so the pulse begins from whatever size the object has.
void s6_Protector::makeDraggable(eng::GameObject& o) {
  o.addComponent<s6_drag>();
  kit::pulse(steps, o, kPulse);
}

void s6_Protector::dragItem() {
  if (eng::GameObject* protector = game::need(engine(), "protector")) makeDraggable(*protector);
}

// The flag is cleared before the button moves, so a repeated call does nothing. Otherwise
// showCover and tabIn would run again and give the tablet a second drag component.
void s6_Protector::btnOut() {
  if (!check) return;
  check = false;
  steps.moveLocal("btn", kButtonGone, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::showCover);
}

// The tablet can be dragged only after the pouch has reached full size.
void s6_Protector::showCover() {
  steps.scale("tab_cover", kPouchOpen, 0.7f).ease(Ease::OutElastic).then(&s6_Protector::tabIn);
}

void s6_Protector::tabIn() {
  if (eng::GameObject* tab = game::need(engine(), "tab")) makeDraggable(*tab);
}

// The pouch's button is switched on only here, once the tablet is in. The scale is set outright so
// that the pulse starts from the open size.
void s6_Protector::tapOnPouch() {
  eng::GameObject* pouch = game::need(engine(), "tab_cover");
  if (!pouch) return;
  if (auto* tb = pouch->getComponent<ToolButton>()) tb->setEnabled(true);
  pouch->transform.localScale = kPouchOpen;
  kit::pulse(steps, *pouch, kPouchPulse);
}

void s6_Protector::tapPouch() {
  eng::Engine& e = engine();
  // Switched off first, so a second tap cannot bring the arrow twice.
  kit::setButton(e, "tab_cover", false);
  // The parts of the open pouch vanish together while "closed" grows from its present size to take
  // their place.
  for (const char* part : {"tab_cover", "cover", "taba"}) kit::showWhite(e, part, 0.f);
  steps.scale("closed", kPouchOpen, 0.5f).ease(Ease::OutElastic);
  if (eng::GameObject* pouch = game::need(e, "tab_cover")) e.tweens().kill(*pouch);
  // The stars wait for the arrow to arrive, unlike in s5_Broken, where they start before it.
  kit::bringNext(steps, {.delay = 0.2f}, [this] { kit::playStars(engine()); });
}

void s6_Protector::next() { engine().loadScene(scenes::kFridge); }
