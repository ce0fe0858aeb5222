#include "levels/fridge/Fridge.h"

#include <string>

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "kit/CloseUp.h"
#include "kit/Controls.h"
#include "kit/DragBase.h"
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
#include "screens/LevelEnd.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using kit::showWhite;

ENG_REFLECT(Fridge) {
  ENG_FIELDS(Fridge, bulb, holder, wiresCheck, tapesCheck, fridgeFront, fridgeBack);
  // Named by the scene's tool buttons, or set as their release message as the story goes on.
  ENG_METHODS(Fridge, tapFridge, tapBulb, tapFridgeAgain, tapPlug, tapSocketBtn, fridgeClick, tapValve, fridgeBtn);
  // Nothing in the game sends it now; by name is the only way to it.
  ENG_METHODS(Fridge, switchOn, next);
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
constexpr Vec3 kCheckerIn{-3.35f, 0.27f, 1.f};  // lying on the counter top
constexpr Vec3 kCheckerOut{9.f, -1.96f, 1.f};
constexpr Vec3 kNeedleReading{0.f, 0.f, 160.f};
constexpr Vec3 kPumpIn{-0.13f, -2.24f, 1.f};
constexpr Vec3 kPumpOut{-9.f, -2.24f, 1.f};
constexpr Vec3 kFull{1.f, 1.f, 1.f};
constexpr Vec3 kPulse{0.9f, 0.9f, 1.f};

// How the bar climbs: once every kClimbStep its width grows by the rate times a 1/60 s frame (0.05
// and 0.033 a step, 0.5 and 0.33 units a second), after a first wait.
constexpr float kWarmRate = 3.f;
constexpr float kColdRate = 2.f;
constexpr float kWarmFirstWait = 0.1f;
constexpr float kColdFirstWait = 0.5f;
constexpr double kClimbStep = 0.1;
constexpr screens::LevelEnd kEnd{AppConstants::CHECK_LEVEL_5_LOCKED};

}  // namespace

// ---- Helpers -----------------------------------------------------------------------------------------

void Fridge::powered(bool on) {
  kit::setSprite(board, on ? kBoardPlugged : kBoardUnplugged);
  kit::setSprite(light, on ? kLightOn : kLightOff);
}

float Fridge::indicatorWidth() {
  return bar ? bar->size.x : 0.f;
}

void Fridge::setIndicatorWidth(float width) {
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
  screens::openRepair(*this);
  GameManager::Instance().compressorCheck = true;
  if (bar) {
    barLeft_ = bar->transform().localPosition.x - bar->size.x / 2;
    barLeftKnown_ = true;
  }
}

void Fridge::update() {
  eng::Engine& e = engine();
  if (!wiresCheck) {
    if (joinedWires && joinedWires->transform.childCount() == kWires) {
      for (int n = 1; n <= kTapes; ++n) {
        kit::Step pop = steps.scale(tapes[n], kFull, 0.7f)
                            .delay(0.1f + 0.2f * static_cast<float>(n - 1)).ease(Ease::OutElastic);
        if (n == kTapes) pop.then(&Fridge::dragTapes);
      }
      TaskFeedback::full(e);
      wiresCheck = true;
    }
  }
  if (!tapesCheck) {
    if (wrappedTapes && wrappedTapes->transform.childCount() == kTapes) {
      kit::dimBehind(steps, panelDim, false);
      steps.moveLocal(panel, kPanelOut, 0.7f).delay(0.2f).ease(Ease::InOutBack).then(&Fridge::showFridge);
      TaskFeedback::full(e);
      tapesCheck = true;
    }
  }
}

// ---- The bulb and the wiring panel -------------------------------------------------------------------

void Fridge::tapFridge() {
  if (eng::GameObject* o = bulb.get()) o->setActive(true);
  if (eng::GameObject* o = holder.get()) o->setActive(true);
  kit::setButton(body.object(), false, bodyArrow, kit::Collider::Too);
  kit::setSprite(body.object(), kFreezerSprite);
  kit::setButton(bulbButton, true, bulbArrow);
}

void Fridge::tapBulb() {
  kit::setButton(bulbButton, false, bulbArrow);
  kit::dimBehind(steps, panelDim, true);
  steps.moveLocal(panel, kPanelIn, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&Fridge::dragObj);
}

void Fridge::dragObj() {
  for (int n = 1; n <= kWires; ++n) wires.at(n)->offer();
  showWhite(wireArrow, 1.f);
  steps.moveLocal(wireArrow, kArrowEnd, 1.f).ease(Ease::Linear).loops(-1);
}

void Fridge::dragTapes() {
  for (int n = 1; n <= kTapes; ++n) tapes.at(n)->offer(steps, kPulse);
}

void Fridge::showFridge() {
  body->TouchUp = "tapFridgeAgain";
  showWhite(bodyArrow, 1.f);
  kit::setButton(body.object(), true, kit::Collider::Too);
}

void Fridge::tapFridgeAgain() {
  if (eng::GameObject* o = bulb.get()) o->setActive(false);
  if (eng::GameObject* o = holder.get()) o->setActive(false);
  kit::setButton(body.object(), false, bodyArrow, kit::Collider::Too);
  showWhite(door, 0.f);
  kit::setSprite(body.object(), kClosedSprite);
  kit::setButton(plug.object(), true, plugArrow);
}

// ---- Plugged in: the warm reading --------------------------------------------------------------------

void Fridge::tapPlug() {
  kit::setButton(plug.object(), false, plugArrow, kit::Collider::Too);
  powered(true);
  kit::dimBehind(steps, meterDim, true);
  steps.moveLocal(meter, kMeterFirst, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::showTemp);
}

void Fridge::showTemp() { startSequence(temp()); }

eng::Sequence Fridge::temp() { return climb(kWarmFirstWait, kWarmWidth, kWarmRate, &Fridge::warmReading); }

// Shared by both readings. The width is tested before it grows, so the bar stops at the first
// width past the reading, and a climb from below it overshoots by no more than one step. `reached`
// is then called on this object to carry the story on.
eng::Sequence Fridge::climb(float firstWait, float reading, float rate, void (Fridge::*reached)()) {
  // The steps keep to a grid of kClimbStep from the start: a wait that ends a frame late does not
  // put off the steps after it, so the climb takes the same seconds at every frame rate.
  double due = engine().time().time + firstWait;
  co_await eng::wait(firstWait);
  for (;;) {
    const float width = indicatorWidth();
    if (width > reading) break;
    setIndicatorWidth(width + rate * eng::FrameClock::kFrame);
    // If a step due at 5.1 s really ends at 5.12 s, the next is still due at 5.2 s, and the wait
    // below is 0.08 s instead of 0.1 s.
    due += kClimbStep;
    co_await eng::wait(static_cast<float>(due - engine().time().time));
  }
  (this->*reached)();
}

void Fridge::warmReading() {
  showWhite(warmMark, 1.f);
  kit::dimBehind(steps, meterDim, false);
  steps.moveLocal(meter, kMeterOut, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::socketBtn);
  TaskFeedback::brief(engine());
}

void Fridge::socketBtn() {
  kit::setButton(plug.object(), true, plugArrow, kit::Collider::Too);
  plug->TouchUp = "tapSocketBtn";
}

void Fridge::tapSocketBtn() {
  kit::setButton(plug.object(), false, plugArrow, kit::Collider::Too);
  powered(false);
  kit::setButton(body.object(), true, bodyArrow, kit::Collider::Too);
  body->TouchUp = "fridgeClick";
}

// ---- The back: compressor, gas checker, pump ---------------------------------------------------------

void Fridge::fridgeClick() {
  kit::setButton(body.object(), false, bodyArrow, kit::Collider::Too);
  if (eng::GameObject* o = fridgeFront.get()) o->setActive(false);
  if (eng::GameObject* o = fridgeBack.get()) o->setActive(true);
  compressor.offerAt(steps, kFull, kPulse);
}

void Fridge::checkerIn() {
  steps.moveLocal(checker, kCheckerIn, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::dragChecker);
}

void Fridge::dragChecker() { checker.offerAt(steps, kFull, kPulse); }

void Fridge::checkGas() {
  steps.rotate(needle, kNeedleReading, 1.5f).delay(0.2f).ease(Ease::Linear).then(&Fridge::showPump);
}

void Fridge::showPump() {
  steps.rotateAdd(tyre, {0.f, 0.f, -1080.f}, 2.f).ease(Ease::Linear).loops(-1, eng::LoopType::Incremental);
  steps.moveLocal(pump, kPumpIn, 2.f).ease(Ease::Linear).then(&Fridge::showCheckPoint);
}

void Fridge::showCheckPoint() {
  if (tyre) engine().tweens().kill(*tyre);
  kit::setButton(valve.object(), true, valveArrow);
}

void Fridge::tapValve() {
  kit::setButton(valve.object(), false, valveArrow);
  if (valve) valve->flipX = !valve->flipX;
  steps.rotate(needle, {0.f, 0.f, 0.f}, 1.5f).delay(0.2f).ease(Ease::Linear).then(&Fridge::pumpOut);
}

void Fridge::pumpOut() {
  TaskFeedback::brief(engine());
  steps.rotateAdd(tyre, {0.f, 0.f, 1080.f}, 2.f).ease(Ease::Linear).loops(-1, eng::LoopType::Incremental);
  steps.moveLocal(pump, kPumpOut, 2.f).ease(Ease::Linear).then(&Fridge::checkerOut);
}

void Fridge::checkerOut() {
  if (tyre) engine().tweens().pause(*tyre);
  // Done with, it is taken away past the right edge, along the floor, as the pump went the other way.
  steps.moveLocal(checker, kCheckerOut, 0.7f).ease(Ease::InBack).then(&Fridge::dragCompressorAgain);
}

void Fridge::dragCompressorAgain() {
  compressor.offerAt(steps, kFull, kPulse);
  setIndicatorWidth(0.f);
}

void Fridge::checkerAgain() {
  steps.moveLocal(meter, kMeterAgain, 0.7f).delay(0.2f).ease(Ease::OutElastic).then(&Fridge::check);
}

// ---- Plugged in again: the cold reading --------------------------------------------------------------

void Fridge::check() {
  if (eng::GameObject* o = fridgeFront.get()) o->setActive(true);
  if (eng::GameObject* o = fridgeBack.get()) o->setActive(false);
  showWhite(warmMark, 0.f);
  plug->TouchUp = "fridgeBtn";
  kit::setButton(plug.object(), true, plugArrow, kit::Collider::Too);
}

void Fridge::fridgeBtn() {
  kit::setButton(plug.object(), false, plugArrow, kit::Collider::Too);
  powered(true);
  // The room dims for the reading only: before it, the plug under the meter waits for its tap.
  kit::dimBehind(steps, meterDim, true);
  startSequence(recheckTemp());
}

// A longer first wait (0.5 s against 0.1 s) and smaller steps (0.033 against 0.05) make the cold
// bar climb more slowly than the warm one.
eng::Sequence Fridge::recheckTemp() {
  return climb(kColdFirstWait, kColdWidth, kColdRate, &Fridge::coldReading);
}

void Fridge::coldReading() {
  showWhite(coldMark, 1.f);
  kit::dimBehind(steps, meterDim, false);
  steps.moveLocal(meter, kMeterOut, 0.7f).delay(0.5f).ease(Ease::InOutBack).then(&Fridge::shownext);
  TaskFeedback::brief(engine());
}

// ---- The finale --------------------------------------------------------------------------------------

// The fridge is fixed: the camera opens now, whichever way the player then leaves.
void Fridge::shownext() { kEnd.reached(steps, {.delay = 0.3f}); }

void Fridge::switchOn() { shownext(); }

void Fridge::next() { kEnd.handOn(engine()); }
