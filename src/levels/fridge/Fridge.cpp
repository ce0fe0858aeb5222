#include "levels/fridge/Fridge.h"

#include <string>

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/CloseUp.h"
#include "kit/Controls.h"
#include "kit/DragBase.h"
#include "kit/SceneEnd.h"
#include "kit/ToolButton.h"
#include "levels/fridge/fridge_drag.h"
#include "levels/fridge/fridgewire_col.h"
#include "levels/fridge/fridgewire_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using kit::showWhite;

ENG_REFLECT(Fridge) {
  r.field("bulb", &Fridge::bulb);
  r.field("holder", &Fridge::holder);
  r.field("wiresCheck", &Fridge::wiresCheck);
  r.field("tapesCheck", &Fridge::tapesCheck);
  r.field("fridgeFront", &Fridge::fridgeFront);
  r.field("fridgeBack", &Fridge::fridgeBack);
  // Named by the scene's tool buttons, or set as their release message as the story goes on.
  r.method("tapFridge", &Fridge::tapFridge);
  r.method("tapBulb", &Fridge::tapBulb);
  r.method("tapFridgeAgain", &Fridge::tapFridgeAgain);
  r.method("tapPlug", &Fridge::tapPlug);
  r.method("tapSocketBtn", &Fridge::tapSocketBtn);
  r.method("fridgeClick", &Fridge::fridgeClick);
  r.method("tapValve", &Fridge::tapValve);
  r.method("fridgeBtn", &Fridge::fridgeBtn);
  // Nothing in the game sends it now; by name is the only way to it.
  r.method("switchOn", &Fridge::switchOn);
  r.method("next", &Fridge::next);
}

namespace {

// The fridge body's three looks, and the socket board and power light with the plug in and out.
constexpr const char* kFreezerSprite = "Fridge/1broken_door/Fridge reparing/freezer";
constexpr const char* kClosedSprite = "Fridge/1broken_door/fridge";
constexpr const char* kBoardPlugged = "Fridge/1broken_door/board-plug";
constexpr const char* kBoardUnplugged = "Fridge/1broken_door/unplug_2";
constexpr const char* kLightOn = "Fridge/1broken_door/on-button";
constexpr const char* kLightOff = "Fridge/1broken_door/off-button";

constexpr Vec3 kPanelIn{0.f, 0.f, 1.f};
constexpr Vec3 kPanelOut{-12.5f, 0.f, 1.f};
constexpr Vec3 kArrowEnd{0.41f, 1.1f, 1.f};
constexpr Vec3 kMeterFirst{-2.35f, -2.11f, 1.f};
constexpr Vec3 kMeterAgain{-2.34f, -2.11f, 1.f};
constexpr Vec3 kMeterOut{-10.5f, -2.11f, 1.f};
constexpr Vec3 kCheckerIn{-3.05f, -0.86f, 1.f};
constexpr Vec3 kNeedleReading{0.f, 0.f, 160.f};
constexpr Vec3 kPumpIn{-0.13f, -2.24f, 1.f};
constexpr Vec3 kPumpOut{-9.f, -2.24f, 1.f};
constexpr Vec3 kFull{1.f, 1.f, 1.f};
constexpr Vec3 kPulse{0.9f, 0.9f, 1.f};
constexpr int kWires = 3;  // joined on the panel
constexpr int kTapes = 6;  // then wrapped round the joins

// How the bar climbs: once every kClimbStep its width grows by the rate times a 1/60 s frame (0.05
// and 0.033 a step, 0.5 and 0.33 units a second), after a first wait.
constexpr float kWarmRate = 3.f;
constexpr float kColdRate = 2.f;
constexpr float kWarmFirstWait = 0.1f;
constexpr float kColdFirstWait = 0.5f;
constexpr double kClimbStep = 0.1;

}  // namespace

std::vector<kit::NameNeed> Fridge::sceneNeeds() {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("Fridge").carrying("Fridge"),
      object("fridge").carrying("SpriteRenderer").carrying("BoxCollider").carrying("ToolButton"),
      object("pointer").carrying("SpriteRenderer"),
      numbered("pointer", 1, 2).carrying("SpriteRenderer"),
      object("pointer4").carrying("SpriteRenderer"),
      object("bulb").carrying("ToolButton"),
      object("popup"),
      numbered("col", 1, kWires).carrying("SpriteRenderer").carrying("BoxCollider"),
      object("arrw1").carrying("SpriteRenderer"),
      object("fixedWires"),
      numbered("tape_", 1, kTapes).carrying("SpriteRenderer").carrying("BoxCollider"),
      object("tapes"),
      object("door").carrying("SpriteRenderer"),
      object("plug").carrying("ToolButton").carrying("BoxCollider"),
      object("plugin").carrying("SpriteRenderer"),
      object("light").carrying("SpriteRenderer"),
      object("meter"),
      object("indicator").carrying("SpriteRenderer"),
      object("25f").carrying("SpriteRenderer"),
      object("5f").carrying("SpriteRenderer"),
      object("compressor").carrying("SpriteRenderer").carrying("BoxCollider"),
      object("gaschecker").carrying("SpriteRenderer").carrying("BoxCollider"),
      object("needle"),
      object("tyre"),
      object("pump"),
      object("handle").carrying("SpriteRenderer").carrying("ToolButton"),
      object("next").carrying("LeftArrowEffect").carrying("ToolButton"),
      object("stars").carrying("ParticleSystem").carrying("AudioSource"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
  // The tools are handed out at run time, so the scene holds none of them for the checker to find.
  for (auto* more : {&fridge_drag::sceneNeeds, &fridgewire_drag::sceneNeeds})
    for (NameNeed& n : more()) needs.push_back(std::move(n));
  return needs;
}

// ---- Helpers -----------------------------------------------------------------------------------------

void Fridge::setReleaseMessage(std::string_view button, std::string_view step) {
  if (auto* tb = game::needComponent<ToolButton>(engine(), button)) tb->TouchUp = std::string(step);
}

void Fridge::powered(bool on) {
  kit::setSprite(engine(), "plugin", on ? kBoardPlugged : kBoardUnplugged);
  kit::setSprite(engine(), "light", on ? kLightOn : kLightOff);
}

void Fridge::makeDraggable(std::string_view name) {
  eng::GameObject* o = game::need(engine(), name);
  if (!o) return;
  o->addComponent<fridge_drag>();
  o->transform.localScale = kFull;
  kit::pulse(steps, *o, kPulse);
}

float Fridge::indicatorWidth() {
  auto* bar = game::needComponent<eng::SpriteRenderer>(engine(), "indicator");
  return bar ? bar->size.x : 0.f;
}

void Fridge::setIndicatorWidth(float width) {
  auto* bar = game::needComponent<eng::SpriteRenderer>(engine(), "indicator");
  if (!bar) return;
  eng::Transform& t = bar->transform();
  if (!barLeftKnown_) {
    barLeft_ = t.localPosition.x - bar->size.x / 2;
    barLeftKnown_ = true;
  }
  bar->size = {width, kBarHeight};
  t.localPosition.x = barLeft_ + width / 2;
}

// ---- Scene start and the per-frame check -------------------------------------------------------------

void Fridge::start() {
  eng::Engine& e = engine();
  screens::openRepair(*this);
  GameManager::Instance().compressorCheck = true;
  if (auto* bar = game::needComponent<eng::SpriteRenderer>(e, "indicator")) {
    barLeft_ = bar->transform().localPosition.x - bar->size.x / 2;
    barLeftKnown_ = true;
  }
}

void Fridge::update() {
  eng::Engine& e = engine();
  if (!wiresCheck) {
    eng::GameObject* wires = game::need(e, "fixedWires");
    if (wires && wires->transform.childCount() == kWires) {
      for (int n = 1; n <= kTapes; ++n) {
        kit::Step pop = steps.scale("tape_" + std::to_string(n), kFull, 0.7f)
                            .delay(0.1f + 0.2f * static_cast<float>(n - 1)).ease(Ease::OutElastic);
        if (n == kTapes) pop.then(&Fridge::dragTapes);
      }
      TaskFeedback::full(e);
      wiresCheck = true;
    }
  }
  if (!tapesCheck) {
    eng::GameObject* tapes = game::need(e, "tapes");
    if (tapes && tapes->transform.childCount() == kTapes) {
      kit::dimBehind(steps, "popup", false);
      steps.moveLocal("popup", kPanelOut, 0.7f).delay(0.2f).ease(Ease::InOutBack).then(&Fridge::showFridge);
      TaskFeedback::full(e);
      tapesCheck = true;
    }
  }
}

// ---- The bulb and the wiring panel -------------------------------------------------------------------

void Fridge::tapFridge() {
  eng::Engine& e = engine();
  if (eng::GameObject* o = bulb.get()) o->setActive(true);
  if (eng::GameObject* o = holder.get()) o->setActive(true);
  kit::setButton(engine(), "fridge", false, kit::Collider::Too);
  showWhite(e, "pointer", 0.f);
  kit::setSprite(engine(), "fridge", kFreezerSprite);
  kit::setButton(engine(), "bulb", true);
  showWhite(e, "pointer1", 1.f);
}

void Fridge::tapBulb() {
  eng::Engine& e = engine();
  kit::setButton(engine(), "bulb", false);
  showWhite(e, "pointer1", 0.f);
  kit::dimBehind(steps, "popup", true);
  steps.moveLocal("popup", kPanelIn, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&Fridge::dragObj);
}

void Fridge::dragObj() {
  eng::Engine& e = engine();
  for (int n = 1; n <= kWires; ++n)
    if (eng::GameObject* wire = game::need(e, "col" + std::to_string(n))) wire->addComponent<fridgewire_drag>();
  showWhite(e, "arrw1", 1.f);
  steps.moveLocal("arrw1", kArrowEnd, 1.f).ease(Ease::Linear).loops(-1);
}

void Fridge::dragTapes() {
  eng::Engine& e = engine();
  for (int n = 1; n <= kTapes; ++n) {
    eng::GameObject* tape = game::need(e, "tape_" + std::to_string(n));
    if (!tape) continue;
    tape->addComponent<fridge_drag>();
    kit::pulse(steps, *tape, kPulse);
  }
}

void Fridge::showFridge() {
  setReleaseMessage("fridge", "tapFridgeAgain");
  showWhite(engine(), "pointer", 1.f);
  kit::setButton(engine(), "fridge", true, kit::Collider::Too);
}

void Fridge::tapFridgeAgain() {
  eng::Engine& e = engine();
  if (eng::GameObject* o = bulb.get()) o->setActive(false);
  if (eng::GameObject* o = holder.get()) o->setActive(false);
  kit::setButton(engine(), "fridge", false, kit::Collider::Too);
  showWhite(e, "pointer", 0.f);
  showWhite(e, "door", 0.f);
  kit::setSprite(engine(), "fridge", kClosedSprite);
  kit::setButton(engine(), "plug", true);
  showWhite(e, "pointer2", 1.f);
}

// ---- Plugged in: the warm reading --------------------------------------------------------------------

void Fridge::tapPlug() {
  eng::Engine& e = engine();
  kit::setButton(engine(), "plug", false, kit::Collider::Too);
  showWhite(e, "pointer2", 0.f);
  powered(true);
  kit::dimBehind(steps, "meter", true);
  steps.moveLocal("meter", kMeterFirst, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::showTemp);
}

void Fridge::showTemp() { startSequence(temp()); }

eng::Sequence Fridge::temp() { return climb(kWarmFirstWait, kWarmWidth, kWarmRate, &Fridge::warmReading); }

eng::Sequence Fridge::climb(float firstWait, float reading, float rate, void (Fridge::*reached)()) {
  // The steps keep to a grid of kClimbStep from the start: a wait that ends a frame late does not
  // put off the steps after it, so the climb takes the same seconds at every frame rate.
  double due = engine().time().time + firstWait;
  co_await eng::wait(firstWait);
  for (;;) {
    const float width = indicatorWidth();
    if (width > reading) break;
    setIndicatorWidth(width + rate * eng::FrameClock::kFrame);
    due += kClimbStep;
    co_await eng::wait(static_cast<float>(due - engine().time().time));
  }
  (this->*reached)();
}

void Fridge::warmReading() {
  eng::Engine& e = engine();
  showWhite(e, "25f", 1.f);
  kit::dimBehind(steps, "meter", false);
  steps.moveLocal("meter", kMeterOut, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::socketBtn);
  TaskFeedback::brief(e);
}

void Fridge::socketBtn() {
  kit::setButton(engine(), "plug", true, kit::Collider::Too);
  showWhite(engine(), "pointer2", 1.f);
  setReleaseMessage("plug", "tapSocketBtn");
}

void Fridge::tapSocketBtn() {
  eng::Engine& e = engine();
  kit::setButton(engine(), "plug", false, kit::Collider::Too);
  showWhite(e, "pointer2", 0.f);
  powered(false);
  kit::setButton(engine(), "fridge", true, kit::Collider::Too);
  showWhite(e, "pointer", 1.f);
  setReleaseMessage("fridge", "fridgeClick");
}

// ---- The back: compressor, gas checker, pump ---------------------------------------------------------

void Fridge::fridgeClick() {
  kit::setButton(engine(), "fridge", false, kit::Collider::Too);
  showWhite(engine(), "pointer", 0.f);
  if (eng::GameObject* o = fridgeFront.get()) o->setActive(false);
  if (eng::GameObject* o = fridgeBack.get()) o->setActive(true);
  makeDraggable("compressor");
}

void Fridge::checkerIn() {
  steps.moveLocal("gaschecker", kCheckerIn, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::dragChecker);
}

void Fridge::dragChecker() { makeDraggable("gaschecker"); }

void Fridge::checkGas() {
  steps.rotate("needle", kNeedleReading, 1.5f).delay(0.2f).ease(Ease::Linear).then(&Fridge::showPump);
}

void Fridge::showPump() {
  steps.rotateAdd("tyre", {0.f, 0.f, -1080.f}, 2.f).ease(Ease::Linear).loops(-1, eng::LoopType::Incremental);
  steps.moveLocal("pump", kPumpIn, 2.f).ease(Ease::Linear).then(&Fridge::showCheckPoint);
}

void Fridge::showCheckPoint() {
  eng::Engine& e = engine();
  if (eng::GameObject* tyre = game::need(e, "tyre")) e.tweens().kill(*tyre);
  kit::setButton(engine(), "handle", true);
  showWhite(e, "pointer4", 1.f);
}

void Fridge::tapValve() {
  eng::Engine& e = engine();
  kit::setButton(engine(), "handle", false);
  showWhite(e, "pointer4", 0.f);
  if (auto* handle = game::needComponent<eng::SpriteRenderer>(e, "handle")) handle->flipX = !handle->flipX;
  steps.rotate("needle", {0.f, 0.f, 0.f}, 1.5f).delay(0.2f).ease(Ease::Linear).then(&Fridge::pumpOut);
}

void Fridge::pumpOut() {
  TaskFeedback::brief(engine());
  steps.rotateAdd("tyre", {0.f, 0.f, 1080.f}, 2.f).ease(Ease::Linear).loops(-1, eng::LoopType::Incremental);
  steps.moveLocal("pump", kPumpOut, 2.f).ease(Ease::Linear).then(&Fridge::checkerOut);
}

void Fridge::checkerOut() {
  eng::Engine& e = engine();
  if (eng::GameObject* tyre = game::need(e, "tyre")) e.tweens().pause(*tyre);
  steps.scale("gaschecker", {0.f, 0.f, 1.f}, 0.7f).ease(Ease::Linear).then(&Fridge::dragCompressorAgain);
}

void Fridge::dragCompressorAgain() {
  makeDraggable("compressor");
  setIndicatorWidth(0.f);
}

void Fridge::checkerAgain() {
  steps.moveLocal("meter", kMeterAgain, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::check);
}

// ---- Plugged in again: the cold reading --------------------------------------------------------------

void Fridge::check() {
  eng::Engine& e = engine();
  if (eng::GameObject* o = fridgeFront.get()) o->setActive(true);
  if (eng::GameObject* o = fridgeBack.get()) o->setActive(false);
  showWhite(e, "25f", 0.f);
  setReleaseMessage("plug", "fridgeBtn");
  kit::setButton(engine(), "plug", true, kit::Collider::Too);
  showWhite(e, "pointer2", 1.f);
}

void Fridge::fridgeBtn() {
  kit::setButton(engine(), "plug", false, kit::Collider::Too);
  showWhite(engine(), "pointer2", 0.f);
  powered(true);
  // The room dims for the reading only: before it, the plug under the meter waits for its tap.
  kit::dimBehind(steps, "meter", true);
  startSequence(recheckTemp());
}

eng::Sequence Fridge::recheckTemp() {
  return climb(kColdFirstWait, kColdWidth, kColdRate, &Fridge::coldReading);
}

void Fridge::coldReading() {
  eng::Engine& e = engine();
  showWhite(e, "5f", 1.f);
  kit::dimBehind(steps, "meter", false);
  steps.moveLocal("meter", kMeterOut, 0.7f).delay(0.5f).ease(Ease::InOutBack).then(&Fridge::shownext);
  TaskFeedback::brief(e);
}

// ---- The finale --------------------------------------------------------------------------------------

void Fridge::shownext() {
  // The fridge is fixed: the camera opens now, whichever way the player then leaves.
  screens::finishLevel(engine(), AppConstants::CHECK_LEVEL_5_LOCKED);
  kit::bringNext(steps, {.delay = 0.3f});
  kit::playStars(engine());
}

void Fridge::switchOn() { shownext(); }

void Fridge::next() {
  screens::finishLevel(engine(), AppConstants::CHECK_LEVEL_5_LOCKED);
  LoadingScreen::handOff(engine(), scenes::kSelection);
}
