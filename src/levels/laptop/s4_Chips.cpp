#include "levels/laptop/Played.h"
#include "levels/laptop/s4_Chips.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "kit/SceneEnd.h"
#include "levels/laptop/s4_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "screens/LoadingOverlay.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;

ENG_REFLECT(s4_Chips) {
  r.base<VoltmeterCheck>();
  r.field("barProgress", &s4_Chips::barProgress);
  ENG_METHODS(s4_Chips, textOutside, next);
  // The check's opening and its text under the names this scene gives them.
  r.method("showPopup", &VoltmeterCheck::openMeter);
  r.method("showText", &VoltmeterCheck::meterText);
}

const VoltmeterCheck::Values s4_Chips::kMeter = {
    .openEase = Ease::OutElastic,
    // The probes wait under the meter and its card, right of the board, wholly in sight.
    .w1 = {3.6f, -2.45f, 1.f},
    .w2 = {4.15f, -2.45f, 1.f},
    .textFirst = true,
    .wireHint = "arrw6",
    .wireZone = {-1.49f, 0.69f, -2.22f, -0.34f},
    .wireCue = {},
    .p1 = {0.22f, -2.18f, 0.f},
    .p2 = {-1.04f, -2.18f, 0.f},
    .needleHint = "arrw5",
    .needleTime = 1.f,
    .steadyReading = true,
    .blinkSprite = "15",
    .closeCue = {.feedback = Cue::Feedback::Full},
    .closeWhistle = Whistle::AfterShrink,
    // The board fills the view: the meter opens small over the emptied parts tray, its card below it.
    .openScale = 0.55f,
    .textAt = {3.88f, -0.08f, 1.f},
};

namespace {

constexpr Vec3 kFull{1.f, 1.f, 1.f};
constexpr Vec3 kChipPulse{0.9f, 0.9f, 1.f};
constexpr Vec3 kGunPulse{0.6f, 0.6f, 1.f};
constexpr Vec3 kTrayGone{9.f, 0.45f, 0.f};
constexpr Vec3 kTextGone{9.f, -0.08f, 1.f};  // back off the right edge, whence it came
// One start delay per chip, indexed with n - 1, so the list must grow with kChips.
constexpr float kPopDelays[s4_Chips::kChips] = {0.1f, 0.3f, 0.5f, 0.7f};

}  // namespace

eng::GameObject* s4_Chips::gunHint() const { return gunHints.played()[GameManager::Instance().toolCount]; }

s4_Chips::s4_Chips() : VoltmeterCheck(kMeter) {}

void s4_Chips::start() {
  screens::openRepair(*this);
  GameManager::Instance().toolCount = 1;
  shutNeedle();
  const bool isLaptop = laptopPlayed();
  showPlayed(device);
  kit::setSprite(bg.object(), isLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");
  // The reading the voltmeter will show for this device.
  if (reading()) reading()->setSprite(isLaptop ? "s1_Laptop/e/30" : "s2_Tablet/d/20");
  for (int n = 1; n <= kChips; ++n) {
    kit::Step pop = steps.scale(chips[n], kFull, 0.7f).delay(kPopDelays[n - 1]).ease(Ease::OutElastic);
    if (n == kChips) pop.then(&s4_Chips::dragParts);
  }
}

void s4_Chips::update() {
  checkChipsPlaced();
  screens::LoadingOverlay::step(engine(), barProgress, loading);
}

void s4_Chips::dragParts() {
  for (int n = 1; n <= kChips; ++n) chips.at(n)->offer(steps, kChipPulse);
}

// The chips may go in in any order; the gun comes once, after the fourth.
void s4_Chips::checkChipsPlaced() {
  if (checkChips) return;
  if (!placed || placed->transform.childCount() != kChips) return;
  // The tray has given all its chips; the iron comes to rest across its empty foot.
  steps.moveLocal(gun, kGunIn, 0.7f).delay(0.3f).ease(Ease::OutBack).then(&s4_Chips::dragGun);
  TaskFeedback::withoutCheerUp(engine());
  checkChips = true;
}

void s4_Chips::dragGun() {
  gun.offer(steps, kGunPulse);
}

void s4_Chips::gunOut() {
  // The emptied tray goes with the iron: the meter opens where it stood.
  steps.moveLocal(tray, kTrayGone, 0.7f).delay(0.3f).ease(Ease::InOutBack);
  steps.moveLocal(gun, kGunGone, 0.7f).delay(0.3f).ease(Ease::InOutBack).then(&VoltmeterCheck::openMeter);
}

void s4_Chips::textOutside() {
  steps.moveLocal(text(), kTextGone, 0.7f).ease(Ease::OutBack).then(&s4_Chips::shownext);
}

void s4_Chips::shownext() {
  kit::playStars(engine());
  kit::bringNext(steps);
}

void s4_Chips::next() { LoadingScreen::handOff(engine(), scenes::kBrokenScreen); }
