#include "levels/tv/TV.h"

#include <string>

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "kit/Controls.h"
#include "kit/DetectorSupport.h"
#include "kit/CloseUp.h"
#include "kit/DragBase.h"
#include "kit/Latch.h"
#include "kit/ScrewRound.h"
#include "kit/Steps.h"
#include "levels/tv/gun2_col.h"
#include "levels/tv/gun3_col.h"
#include "levels/tv/pannel_drag.h"
#include "levels/tv/tv_drag.h"
#include "levels/tv/wire_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "screens/LevelEnd.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

ENG_REFLECT(TV) {
  ENG_FIELDS(TV, chipCount, chipCheck, firstFix, secFix, wireFixCheck);
  // Named by the screw detectors and the tool buttons of the scene.
  ENG_METHODS(TV, rePosTool, rePosSD, removeChip, tapScreen, tapSwitch, next);
}

namespace {

// Where things rest and where they leave to (local positions; the tools are root objects).
// The front and the back are one TV, drawn the same size on the same stand: both stand at one place.
constexpr Vec3 kFrontAway{-11.f, -1.04f, 1.f};
constexpr Vec3 kFrontHome{0.f, -1.04f, 1.f};
constexpr Vec3 kBackHome{0.f, -1.04f, 1.f};
constexpr Vec3 kBackAway{11.5f, -1.04f, 1.f};
// Seconds after the start of the scene, or after the back starts to leave, that the other side follows.
constexpr float kBackFollows = 1.5f;
constexpr float kFrontFollows = 0.2f;
// The screwdriver hangs in its clip on the pegboard, over its own outline there, while the screws come
// out and while they go back in; it comes and goes level with it, past the left edge.
constexpr Vec3 kDriverWaitOut{-4.19f, 2.05f, 1.f};
constexpr Vec3 kDriverWaitIn = kDriverWaitOut;
constexpr Vec3 kDriverAway{-9.f, 2.05f, 1.f};
constexpr float kGunY = -2.45f;  // the gun waits lying on the bench top, clear of the TV's foot
constexpr Vec3 kGunAway{-9.f, kGunY, 1.f};
constexpr float kGunForChips = -3.85f;
constexpr float kGunForCircuits = -2.9f;
constexpr Vec3 kCoverOn{-0.02f, 0.325f, 0.f};  // the back cover on the TV
constexpr Vec3 kWiresIn{0.f, 0.f, 1.f};
constexpr Vec3 kWiresAway{0.f, 7.f, 1.f};
constexpr Vec3 kHandTarget{0.68f, 0.19f, 1.f};
constexpr Vec3 kBrokenGone{0.16f, -7.f, 1.f};
constexpr Vec3 kNewScreenWait{3.8f, -2.2f, 1.f};  // stands on the bench, leaning on the wall
constexpr Vec3 kNewScreenSize{0.36f, 0.36f, 1.f};
constexpr float kDropY = -5.f;  // screws and burnt chips fall out of view
constexpr Vec3 kFull{1.f, 1.f, 1.f};
constexpr Vec3 kFlat{1.f, 1.f, 0.f};  // parts grow to this (their depth scale plays no part in 2D)
constexpr Vec3 kPulse{0.9f, 0.9f, 1.f};
constexpr kit::ScrewRoundMotion kDriverRound{.pulse = kPulse, .away = kDriverAway};
// The fitted screen and the picture light up past white, which the renderer shows as full colour.
constexpr eng::Color kLit{1.55f, 1.7f, 1.f, 1.f};
constexpr screens::LevelEnd kEnd{AppConstants::CHECK_LEVEL_4_LOCKED};

}  // namespace

// ---- Helpers -----------------------------------------------------------------------------------------

namespace {
void enableCollider(eng::GameObject* o) {
  if (auto* box = o ? o->getComponent<eng::BoxCollider>() : nullptr) box->setEnabled(true);
}
int childCount(eng::GameObject* o) { return o ? o->transform.childCount() : -1; }
}  // namespace

// ---- Opening the back --------------------------------------------------------------------------------

void TV::start() {
  screens::openRepair(*this);
  GameManager& gm = GameManager::Instance();
  gm.toolCount = 0;
  gm.gun2Count = 1;
  gm.smokeCheck = true;
  gm.arrwCheck = true;
  // The front turns away and the back comes round in its wake: the TV never leaves the room.
  steps.moveLocal(front, kFrontAway, 1.f).delay(1.f).ease(Ease::InOutBack);
  showBroken();
}

void TV::showBroken() {
  steps.moveLocal(back, kBackHome, 0.7f).delay(kBackFollows).ease(Ease::OutBack).then(&TV::showScrewDriver);
}

void TV::showScrewDriver() {
  steps.moveLocal(driver, kDriverWaitOut, 0.7f).ease(Ease::OutBack).then(&TV::dragDriver);
}

void TV::dragDriver() {
  if (!kit::screwRound(steps, GameManager::Instance().toolCount, kScrews, driver, kDriverRound, &TV::coverRemoved))
    engine().log().info("done");
}

void TV::rePosTool() {
  eng::GameObject* screw = screwsOut[GameManager::Instance().toolCount];
  if (!screw) return;
  const Vec3 down{screw->transform.localPosition.x, kDropY, 1.f};
  steps.moveLocal(*screw, down, 0.7f).delay(0.2f).ease(Ease::Linear).then(&TV::reposSD);
}

void TV::reposSD() {
  steps.jumpLocal(driver, kDriverWaitOut, 2.f, 1, 0.5f).ease(Ease::Linear).then(&TV::dragDriver);
}

void TV::coverRemoved() {
  // Put aside, leaning on the wall at the bench's right end, until it goes back on.
  steps.moveLocal(backCoverPlate, TV::kCoverAside, 1.f).ease(Ease::InOutQuad);
  steps.scale(backCoverPlate, TV::kCoverAsideSize, 1.f).ease(Ease::InOutQuad).then(&TV::removeChips);
}

// ---- Burnt chips out, new chips in -------------------------------------------------------------------

void TV::removeChips() {
  // The rack comes for the new chips as the burnt ones go.
  steps.moveLocal(chipRack, kRackIn, 0.6f).ease(Ease::OutBack);
  for (int n = 1; n <= kChips; ++n) {
    kit::setButton(burntChips[n], true, burntArrows[n]);
  }
}

void TV::removeChip(int n) {
  chipCount += 1;
  kit::setButton(burntChips[n], false, burntArrows[n]);
  if (eng::GameObject* chip = burntChips[n]) {
    const Vec3 down{chip->transform.localPosition.x, kDropY, 0.f};
    steps.moveLocal(*chip, down, 0.7f).ease(Ease::OutBack);
  }
}

void TV::dragChips() {
  for (int n = 1; n <= kChips; ++n)
    newChips.at(n)->offerAt(steps, kFull, kPulse);
}

void TV::showArrows() {
  gun.offer(steps, kPulse);
  // For the circuits this names the first chip point again, which lost its collider when it was
  // soldered: nothing is enabled, and showParts has already opened the first circuit point.
  enableCollider(chipPoints[GameManager::Instance().gun2Count]);
}

// ---- Circuits on the panel ---------------------------------------------------------------------------

void TV::gunOut() {
  steps.moveLocal(gun, kGunAway, 0.7f).ease(Ease::OutBack).then(&TV::showPopup);
}

void TV::showPopup() {
  kit::dimBehind(steps, popupDim, true);
  steps.scale(popup, kFull, 0.7f).ease(Ease::OutElastic).then(&TV::showParts);
}

void TV::showParts() {
  const float delays[kCircuits] = {0.1f, 0.3f, 0.5f};
  for (int n = 1; n <= kCircuits; ++n) {
    kit::Step grow = steps.scale(circuits[n], kFlat, 1.f).delay(delays[n - 1]).ease(Ease::OutSine);
    if (n < kCircuits) continue;
    grow.then([this] {
      dragParts();
      // The gun's tip solders circuits from now on.
      if (eng::GameObject* tip = gunTip) {
        if (auto* old = tip->getComponent<gun2_col>()) engine().destroy(*old);
        gunTip.offer();
      }
      GameManager& gm = GameManager::Instance();
      gm.arrwCheck = false;
      gm.gun2Count = 1;
      enableCollider(circuitPoints[gm.gun2Count]);
    });
  }
}

void TV::dragParts() {
  for (int n = 1; n <= kCircuits; ++n)
    circuits.at(n)->offerAt(steps, kFull, kPulse);
}

void TV::gunOutAgain() {
  steps.moveLocal(gun, kGunAway, 0.7f).ease(Ease::InOutBack).then(&TV::popupOut);
}

void TV::popupOut() {
  kit::dimBehind(steps, popupDim, false);
  steps.scale(popup, {0.f, 0.f, 1.f}, 0.7f).ease(Ease::InOutBack).then(&TV::showPannelChip);
}

void TV::showPannelChip() {
  steps.scale(panelChip, kFull, 1.f).ease(Ease::OutElastic).then(&TV::wiresPopup);
}

// ---- Wiring ------------------------------------------------------------------------------------------

void TV::wiresPopup() {
  kit::showWhite(hand, 1.f);
  steps.moveLocal(hand, kHandTarget, 1.f).loops(-1);
  kit::dimBehind(steps, wiresDim, true);
  steps.moveLocal(wiresPanel, kWiresIn, 0.7f).ease(Ease::OutBounce).then(&TV::dragWires);
}

void TV::dragWires() {
  for (int n = 1; n <= kWires; ++n)
    if (wire_drag* end = wireEnds.at(n)->offer())
      if (auto* box = end->getComponent<eng::BoxCollider>()) box->isTrigger = true;
}

void TV::showPanelWires() {
  steps.scale(panelWires, kFull, 1.f).ease(Ease::OutElastic).then(&TV::backCover);
}

// ---- Closing the back --------------------------------------------------------------------------------

void TV::backCover() {
  steps.moveLocal(backCoverPlate, kCoverOn, 1.f).ease(Ease::InOutQuad);
  steps.scale(backCoverPlate, kFull, 1.f).ease(Ease::InOutQuad).then(&TV::showScrews);
}

void TV::showScrews() {
  for (int n = 1; n <= kScrews; ++n) {
    kit::Step grow = steps.scale(screwsIn[n], kFlat, 0.7f).delay(0.1f + 0.2f * static_cast<float>(n - 1)).ease(Ease::OutSine);
    if (n == kScrews) grow.then(&TV::screwDriverAgain);
  }
}

void TV::screwDriverAgain() {
  steps.moveLocal(driver, kDriverWaitIn, 0.7f).ease(Ease::OutBack).then([this] {
    GameManager::Instance().toolCount = 0;
    dragSDriver();
  });
}

void TV::dragSDriver() {
  eng::Engine& e = engine();
  int& screw = GameManager::Instance().toolCount;
  e.log().info("s");
  e.log().info(to_string(screw + 1));
  const bool more = kit::screwRound(steps, screw, kScrews, driver, kDriverRound, &TV::standOut, [this](int n) {
    enableCollider(screwsIn[n]);
    if (eng::BoxCollider* tip = driverTip) tip->isTrigger = true;
  });
  if (!more) e.log().info("screws fixed");
}

void TV::rePosSD() {
  steps.moveLocal(driver, kDriverWaitIn, 0.7f).ease(Ease::OutBack).then(&TV::dragSDriver);
}

// ---- New screen and switching on ---------------------------------------------------------------------

void TV::standOut() {
  steps.moveLocal(back, kBackAway, 0.7f).ease(Ease::Linear);
  tvInside();
}

void TV::tvInside() {
  steps.moveLocal(front, kFrontHome, 1.f).delay(kFrontFollows).ease(Ease::InOutBack).then(&TV::screenBtn);
}

void TV::screenBtn() {
  kit::setButton(brokenScreen, true, brokenArrow);
}

void TV::tapScreen() {
  kit::setButton(brokenScreen, false, brokenArrow);
  steps.moveLocal(brokenScreen, kBrokenGone, 1.f).delay(0.2f).ease(Ease::InOutBack).then(&TV::newScreen);
}

void TV::newScreen() {
  steps.moveLocal(newScreenPart, kNewScreenWait, 1.f).ease(Ease::InOutBack).then(&TV::dragScreen);
}

void TV::dragScreen() {
  newScreenPart.offerAt(steps, kNewScreenSize, {0.32f, 0.32f, 1.f});
}

void TV::newScreenDisplay() {
  steps.color(newScreenLit, kLit, 1.f).delay(0.2f).then(&TV::extBtn);
}

void TV::extBtn() {
  kit::setButton(switchButton, true, switchArrow);
}

void TV::tapSwitch() {
  kit::setButton(switchButton, false, switchArrow);
  if (auto* s = switchButton->getComponent<eng::SpriteRenderer>()) s->setSprite("TV/on_tv/on");
  steps.color(blueScreen, kLit, 1.f).delay(0.2f).then(&TV::shownext);
}

// The TV is fixed: the fridge opens now, whichever way the player then leaves.
void TV::shownext() { kEnd.reached(steps); }

void TV::next() { kEnd.handOn(engine()); }

// ---- Every frame -------------------------------------------------------------------------------------

void TV::update() {
  checkChipsRemoved();
  checkChipsFixed();
  checkCircuitsFixed();
  checkWiresFixed();
}

void TV::checkChipsRemoved() {
  if (!kit::once(chipCheck, chipCount == kChips)) return;
  engine().log().info("chip removed");
  const float delays[kChips] = {0.2f, 0.4f, 0.6f};
  for (int n = 1; n <= kChips; ++n) {
    kit::Step grow = steps.scale(newChips[n], kFlat, 1.f).delay(delays[n - 1]).ease(Ease::InOutElastic);
    if (n == kChips) grow.then(&TV::dragChips);
  }
}

void TV::bringGun(float x) {
  steps.moveLocal(gun, {x, kGunY, 1.f}, 0.7f).delay(0.2f).ease(Ease::Linear).then(&TV::showArrows);
}

void TV::checkChipsFixed() {
  if (!kit::once(firstFix, childCount(chipsFixed) == kChips)) return;
  engine().log().info("chip fixed");
  steps.moveLocal(chipRack, kRackOut, 0.6f).ease(Ease::InBack);
  bringGun(kGunForChips);
}

void TV::checkCircuitsFixed() {
  if (!kit::once(secFix, childCount(circuitsFixed) == kCircuits)) return;
  engine().log().info("sec chips fixed");
  bringGun(kGunForCircuits);
}

void TV::checkWiresFixed() {
  if (!kit::once(wireFixCheck, childCount(wiresFixed) == kWires)) return;
  engine().log().info("wires fixed");
  kit::dimBehind(steps, wiresDim, false);
  steps.moveLocal(wiresPanel, kWiresAway, 0.7f).delay(0.3f).ease(Ease::InOutBack).then(&TV::showPanelWires);
}
