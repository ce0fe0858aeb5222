/*
 * Runs the battery swap as a chain of tween completions, each step naming its successor. The chain
 * rests wherever the player must act and resumes through a button method or through a call such as
 * driverOnScrew. The voltmeter check, inherited from VoltmeterCheck, is entered by openMeter after
 * tapbattery and comes back through afterMeter, which calls showText. Two counters tell the passes
 * apart: screwCount climbs to 2 during removal and stays there, while screwDriverCheck counts the
 * refitting. GameManager::towel is true while the right-hand screw of a pass is due.
 */
#include "levels/laptop/s2_Battery.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "kit/DragBase.h"
#include "kit/SceneEnd.h"
#include "levels/laptop/s2_drag.h"
#include "levels/laptop/screw_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;

// The scene's buttons find these methods by name, so a rename here has to be matched in the scene.
ENG_REFLECT(s2_Battery) {
  r.base<VoltmeterCheck>();
  // Named by the scene's tool buttons ("old", "btn", "next").
  ENG_METHODS(s2_Battery, tapbattery, tapBtn, next);
  // The check's opening, under the name the chip scene gives it too.
  r.method("showPopup", &VoltmeterCheck::openMeter);
}

// p1 and p2 lie 0.6 from the tips along an 18 degree lean: 0.6 * sin 18 is 0.185 across and 0.6 *
// cos 18 is 0.571 up, so the tip at (1.3, -2.36) gives (1.485, -1.789). Moving kOldAside or
// changing a tilt means working both out again.
const VoltmeterCheck::Values s2_Battery::kMeter = {
    .openEase = Ease::OutBounce,
    // The probes wait wholly in sight, tips 0.1 clear of the bottom edge.
    .w1 = {-2.33f, -2.45f, 1.f},
    .w2 = {-2.88f, -2.45f, 1.f},
    .textFirst = false,
    .wireHint = "arrw4",
    .wireZone = {-0.45f, 2.78f, -2.f, 0.88f},
    .wireCue = {.click = true, .particles = "hit2"},
    // The tips on the old battery's pads, where it lies put aside (kOldAside): (1.3, -2.36) and
    // (1.08, -2.36), 0.22 apart, closer than a probe is wide, so the two lean away from each other.
    .p1 = {1.485f, -1.789f, 0.f},
    .p2 = {0.895f, -1.789f, 0.f},
    .needleHint = "arrw5",
    .needleTime = 1.f,
    .steadyReading = false,
    .blinkSprite = "low",
    .closeCue = {.cheerUp = true, .particles = "hit2"},
    .closeWhistle = Whistle::None,
    .tilt1 = -18.f,
    .tilt2 = 18.f,
};

namespace {

// Where the screwdriver leaves to.
constexpr Vec3 kDriverGone{-9.f, -2.14f, 1.f};
constexpr Vec3 kFull{1.f, 1.f, 1.f};
constexpr Vec3 kPulse{0.85f, 0.85f, 1.f};
constexpr float kScrewFloor = -2.9f;  // a removed screw falls onto the desk, wholly in sight
constexpr int kScrews = 2;  // hold the battery lid
// Indexed from 0, while the screws count from 1: screw 1 is the right-hand one, the first due in
// both passes.
constexpr Vec3 kScrewHome[kScrews] = {{2.34f, 1.f, 0.f}, {-2.76f, 1.f, 0.f}};
constexpr Vec3 kTextShown{0.f, 0.f, 1.f};
constexpr Vec3 kTextGone{-10.5f, 0.f, 1.f};
constexpr Vec3 kBtnGone{9.f, 0.79f, 1.f};
constexpr Vec3 kNewBatteryWait{1.09f, -1.4f, 1.f};  // above the old one on the table
constexpr Vec3 kLidWait{-0.19f, -1.2f, 1.f};
// A screw's detector takes the screwdriver from the finger drawn as it was while carried, on top of
// everything; back in its caddy it stands behind the caddy's front again.
constexpr int kInCaddyOrder = 20;
// 1080 degrees is three whole turns, so driver and screw end facing as they began.
constexpr Vec3 kDriverSpin{0.f, 1080.f, 0.f};
constexpr Vec3 kScrewSpin{0.f, 0.f, 1080.f};

}  // namespace

s2_Battery::s2_Battery() : VoltmeterCheck(kMeter) {}

// Both battery buttons stay off until their own step turns them on, so an early tap cannot skip
// ahead in the chain.
void s2_Battery::start() {
  screens::openRepair(*this);
  GameManager::Instance().towel = true;
  kit::setButton(oldBattery, false);
  shutNeedle();
  kit::setButton(newBatteryButton, false);
  steps.moveLocal(driver, kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragDriver);
}

// ---- Removal pass --------------------------------------------------------------------------------

const VoltmeterCheck::Zone& s2_Battery::dueScrew() {
  return GameManager::Instance().towel ? kRightScrew : kLeftScrew;
}

void s2_Battery::driverOnScrew(eng::GameObject& tool, eng::GameObject* hint) {
  // The pulse is still changing the scale; it must end before the full size is set, or it would
  // overwrite it.
  engine().tweens().kill(tool);
  tool.transform.localScale = kFull;
  kit::showWhite(hint, 0.f);
  // A reference, so the assignment at the end changes GameManager itself. It comes last because
  // the position above still depends on the old value.
  bool& rightScrew = GameManager::Instance().towel;
  tool.transform.localPosition = rightScrew ? kOnRightScrew : kOnLeftScrew;
  // In removal screwCount is 0, then 1, on arrival, so the screw comes out; in refitting it is
  // already 2 and driverRotateAgain runs.
  if (screwCount < kScrews) driverRotate(tool);
  else driverRotateAgain(tool);
  rightScrew = false;
}

void s2_Battery::dragDriver() {
  if (driver) driver->transform.localScale = kFull;
  if (auto* s = driver ? driver->getComponent<eng::SpriteRenderer>() : nullptr) s->sortingOrder = kInCaddyOrder;
  driver.offer(steps, kPulse);
}

void s2_Battery::driverRotate(eng::GameObject& tool) {
  // Raised before use because screws count from 1; dropScrew and rePos then read the same number.
  screwCount += 1;
  steps.rotateAdd(tool, kDriverSpin, 0.7f).ease(Ease::Linear).then(&s2_Battery::dropScrew);
  steps.rotateAdd(screws[screwCount], kScrewSpin, 0.7f).ease(Ease::Linear);
}

void s2_Battery::dropScrew() {
  eng::GameObject* screw = screws[screwCount];
  if (!screw) return;
  // Keeping x makes the screw fall straight down from its hole.
  const Vec3 at = screw->transform.localPosition;
  steps.moveLocal(screw, {at.x, kScrewFloor, 1.f}, 0.7f).ease(Ease::Linear).then(&s2_Battery::rePos);
}

void s2_Battery::rePos() {
  // After screw 1 the driver returns to its caddy and is offered again, with towel already false
  // so the left-hand screw is due. After screw 2 it leaves for good and the lid follows.
  if (screwCount == kScrews) {
    steps.moveLocal(driver, kDriverGone, 0.7f).ease(Ease::OutBack).then(&s2_Battery::removeLid);
    // Both screws wait, shrunk to nothing, in their holes until the lid is back.
    for (int n = 1; n <= kScrews; ++n) {
      if (eng::GameObject* screw = screws[n]) {
        screw->transform.localScale = {0.f, 0.f, 0.f};
        screw->transform.localPosition = kScrewHome[n - 1];
      }
    }
  } else {
    steps.moveLocal(driver, kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragDriver);
  }
  screwDone();
}

void s2_Battery::screwDone() {
  if (screwBurst) screwBurst->play();
  TaskFeedback::cheerUp(engine());
  kit::playTapSound(engine());
}

void s2_Battery::removeLid() {
  steps.scale(lid, kLidAside.scale, 0.7f).ease(Ease::OutBack);
  steps.rotateLocal(lid, {0.f, 0.f, kLidAside.turn}, 0.7f).ease(Ease::OutBack);
  // The three lid tweens run together for 0.7 s; the move alone carries the chain, so batteryCover
  // is called once.
  steps.moveLocal(lid, kLidAside.at, 0.7f).ease(Ease::OutBack).then(&s2_Battery::batteryCover);
}

void s2_Battery::batteryCover() {
  // Tappable from here on, now that the lid no longer covers the battery.
  kit::setButton(oldBattery, true);
  kit::showWhite(oldHint.object(), 1.f);
}

void s2_Battery::tapbattery() {
  // Off first, so a second tap cannot start the move and the meter again.
  kit::setButton(oldBattery, false);
  kit::showWhite(oldHint.object(), 0.f);
  steps.scale(oldBattery, kOldAside.scale, 0.7f).ease(Ease::OutBack);
  steps.moveLocal(oldBattery, kOldAside.at, 0.7f).ease(Ease::OutBack).then(&VoltmeterCheck::openMeter);
}

// ---- New battery ---------------------------------------------------------------------------------

void s2_Battery::showText() {
  steps.moveLocal(message, kTextShown, 0.5f).ease(Ease::InOutBack).then(&s2_Battery::textOut);
}

void s2_Battery::textOut() {
  // The one second delay leaves the message standing long enough to read.
  steps.moveLocal(message, kTextGone, 0.5f).delay(1.f).ease(Ease::InOutBack).then(&s2_Battery::showBtn);
}

void s2_Battery::showBtn() {
  steps.moveLocal(newBatteryButton, kBtnShown, 0.5f).ease(Ease::OutElastic).then(&s2_Battery::batteryBtn);
}

void s2_Battery::batteryBtn() { kit::offerButton(newBatteryButton); }

void s2_Battery::tapBtn() {
  // The button stays in view until btnOut, but with its collider off.
  if (eng::GameObject* btn = kit::spendButton(newBatteryButton))
    if (auto* box = btn->getComponent<eng::BoxCollider>()) box->setEnabled(false);
  if (buttonBurst) buttonBurst->play();
  kit::playTapSound(engine());
  steps.moveLocal(newBattery, kNewBatteryWait, 0.5f).ease(Ease::OutElastic).then(&s2_Battery::dragBattery);
}

void s2_Battery::dragBattery() { newBattery.offer(steps, kPulse); }

void s2_Battery::showLid() {
  steps.scale(lid, kFull, 0.5f).ease(Ease::OutBack);
  steps.rotateLocal(lid, {}, 0.5f).ease(Ease::OutBack);
  steps.moveLocal(lid, kLidWait, 0.5f).ease(Ease::OutBack).then(&s2_Battery::dragLid);
}

void s2_Battery::dragLid() {
  if (!lid) return;
  // Upright and full size before the pulse starts from it.
  lid->transform.localScale = kFull;
  // showLid's three tweens last equally long; setting scale and turn here makes the result
  // independent of which one finishes first.
  lid->transform.setLocalEulerAngles({});
  lid.offer(steps, kPulse);
}

// ---- Refitting pass ------------------------------------------------------------------------------

void s2_Battery::showScrews() {
  steps.scale(screws[1], kFull, 0.7f).delay(0.1f).ease(Ease::OutElastic);
  // This one ends at 1.0 s, the other at 0.8 s, so the chain hangs on the later tween and the
  // driver comes when both screws are visible.
  steps.scale(screws[2], kFull, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&s2_Battery::screwDriver);
}

void s2_Battery::screwDriver() {
  steps.moveLocal(driver, kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragScrewDriver);
  // The removal pass left this false; it is set while the driver is still moving in, before it can
  // be dragged.
  GameManager::Instance().towel = true;
}

void s2_Battery::dragScrewDriver() {
  // Names the screw due, 1 and then 2. screwCount must stay untouched here, since its value of 2
  // is what sends driverOnScrew to the refitting branch.
  screwDriverCheck += 1;
  if (auto* s = driver ? driver->getComponent<eng::SpriteRenderer>() : nullptr) s->sortingOrder = kInCaddyOrder;
  if (driver.add<screw_drag>()) kit::pulse(steps, *driver, kPulse);
}

void s2_Battery::driverRotateAgain(eng::GameObject& tool) {
  steps.rotateAdd(tool, kDriverSpin, 0.7f).ease(Ease::Linear).then(&s2_Battery::screwDriverPos);
  // The screw turns on the spot: rePos already put it back in its hole.
  steps.rotateAdd(screws[screwDriverCheck], kScrewSpin, 0.7f).ease(Ease::Linear);
}

void s2_Battery::screwDriverPos() {
  // The first screw leaves the count at 1, so the driver is offered once more; at 2 it leaves and
  // the closing steps begin.
  if (screwDriverCheck == kScrews)
    steps.moveLocal(driver, kDriverGone, 0.7f).ease(Ease::OutBack).then(&s2_Battery::btnOut);
  else
    steps.moveLocal(driver, kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragScrewDriver);
  screwDone();
}

void s2_Battery::btnOut() {
  steps.moveLocal(newBatteryButton, kBtnGone, 0.7f).ease(Ease::OutBack).then(&s2_Battery::shownext);
}

void s2_Battery::shownext() {
  kit::playStars(engine());
  kit::bringNext(steps);
}

void s2_Battery::next() { LoadingScreen::handOff(engine(), scenes::kChips); }
