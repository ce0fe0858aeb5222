#include "levels/laptop/s2_Battery.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "kit/DragBase.h"
#include "kit/SceneEnd.h"
#include "levels/laptop/s2_drag.h"
#include "levels/laptop/screw_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

ENG_REFLECT(s2_Battery) {
  r.base<VoltmeterCheck>();
  r.field("screwCount", &s2_Battery::screwCount);
  r.field("screwDriverCheck", &s2_Battery::screwDriverCheck);
  // Named by the scene's tool buttons ("old", "btn", "next"), by the voltmeter check's `after` and,
  // for the check's opening, under the name every meter scene gives it.
  r.method("tapbattery", &s2_Battery::tapbattery);
  r.method("showPopup", &VoltmeterCheck::openMeter);
  r.method("showText", &s2_Battery::showText);
  r.method("tapBtn", &s2_Battery::tapBtn);
  r.method("next", &s2_Battery::next);
}

const VoltmeterCheck::Values s2_Battery::kMeter = {
    .openEase = Ease::OutBounce,
    .w1 = {-2.33f, -2.79f, 1.f},
    .w2 = {-2.88f, -2.79f, 1.f},
    .textFirst = false,
    .probeDrag = &s2_drag::staticType,
    .wireHint = "arrw4",
    .wireZone = {-0.45f, 2.78f, -2.f, 0.88f},
    .wireCue = {.click = true, .particles = "hit2"},
    // The tips on the old battery's pads, where it lies put aside (kOldAside): (1.3, -2.26) and
    // (1.08, -2.26), 0.22 apart, closer than a probe is wide, so the two lean away from each other.
    .p1 = {1.485f, -1.689f, 0.f},
    .p2 = {0.895f, -1.689f, 0.f},
    .needleHint = "arrw5",
    .needleTime = 1.f,
    .steadyReading = false,
    .blinkSprite = "low",
    .closeCue = {.cheerUp = true, .particles = "hit2"},
    .closeWhistle = Whistle::None,
    .after = "showText",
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
constexpr Vec3 kScrewHome[kScrews] = {{2.34f, 1.f, 0.f}, {-2.76f, 1.f, 0.f}};
constexpr Vec3 kTextShown{0.f, 0.f, 1.f};
constexpr Vec3 kTextGone{-10.5f, 0.f, 1.f};
constexpr Vec3 kBtnGone{9.f, 0.79f, 1.f};
constexpr Vec3 kNewBatteryWait{1.09f, -1.4f, 1.f};  // above the old one on the table
constexpr Vec3 kLidWait{-0.19f, -1.2f, 1.f};
// A screw's detector takes the screwdriver from the finger drawn as it was while carried, on top of
// everything; back in its caddy it stands behind the caddy's front again.
constexpr int kInCaddyOrder = 20;
constexpr Vec3 kDriverSpin{0.f, 1080.f, 0.f};
constexpr Vec3 kScrewSpin{0.f, 0.f, 1080.f};

}  // namespace

std::vector<kit::NameNeed> s2_Battery::sceneNeeds() {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("s2_Battery").carrying("s2_Battery"),
      object("item1").carrying("SpriteRenderer"),
      numbered("screw", 1, kScrews).carrying("SpriteRenderer"),
      object("lid").carrying("SpriteRenderer"),
      object("old").carrying("ToolButton").carrying("SpriteRenderer"),
      object("text").carrying("SpriteRenderer"),
      object("btn").carrying("ToolButton").carrying("SpriteRenderer"),
      object("newBattery").carrying("SpriteRenderer"),
      object("next").carrying("ToolButton").carrying("LeftArrowEffect"),
      object("arrw3").carrying("SpriteRenderer"),
      numbered("hit", 2, 3).carrying("ParticleSystem"),
      object("stars").carrying("ParticleSystem").carrying("AudioSource"),
  };
  for (NameNeed& n : needsFor(kMeter)) needs.push_back(std::move(n));
  // The drags are handed out at run time, so the scene holds none for the checker to find.
  for (NameNeed& n : s2_drag::sceneNeeds()) needs.push_back(std::move(n));
  for (NameNeed& n : screw_drag::sceneNeeds()) needs.push_back(std::move(n));
  return needs;
}

template <class T>
void s2_Battery::makeDraggable(eng::GameObject& o) {
  o.addComponent<T>();
  kit::pulse(steps, o, kPulse);
}

void s2_Battery::start() {
  eng::Engine& e = engine();
  screens::openRepair(*this);
  GameManager::Instance().towel = true;
  for (const char* b : {"old", "needle", "btn"}) kit::setButton(e, b, false);
  steps.moveLocal("item1", kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragDriver);
}

// ---- Removal pass --------------------------------------------------------------------------------

void s2_Battery::dragDriver() {
  eng::GameObject* driver = game::need(engine(), "item1");
  if (!driver) return;
  if (auto* s = driver->getComponent<eng::SpriteRenderer>()) s->sortingOrder = kInCaddyOrder;
  driver->addComponent<s2_drag>();
  driver->transform.localScale = {1.f, 1.f, 1.f};
  kit::pulse(steps, *driver, kPulse);
}

void s2_Battery::driverRotate(eng::GameObject& driver) {
  screwCount += 1;
  steps.rotateAdd(driver, kDriverSpin, 0.7f).ease(Ease::Linear).then(&s2_Battery::dropScrew);
  steps.rotateAdd("screw" + to_string(screwCount), kScrewSpin, 0.7f).ease(Ease::Linear);
}

void s2_Battery::dropScrew() {
  eng::GameObject* screw = game::need(engine(), "screw" + to_string(screwCount));
  if (!screw) return;
  const Vec3 at = screw->transform.localPosition;
  steps.moveLocal(*screw, {at.x, kScrewFloor, 1.f}, 0.7f).ease(Ease::Linear).then(&s2_Battery::rePos);
}

void s2_Battery::rePos() {
  eng::Engine& e = engine();
  if (screwCount == kScrews) {
    steps.moveLocal("item1", kDriverGone, 0.7f).ease(Ease::OutBack).then(&s2_Battery::removeLid);
    // Both screws wait, shrunk to nothing, in their holes until the lid is back.
    for (int n = 1; n <= kScrews; ++n) {
      if (eng::GameObject* screw = game::need(e, "screw" + to_string(n))) {
        screw->transform.localScale = {0.f, 0.f, 0.f};
        screw->transform.localPosition = kScrewHome[n - 1];
      }
    }
  } else {
    steps.moveLocal("item1", kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragDriver);
  }
  screwDone();
}

void s2_Battery::screwDone() {
  eng::Engine& e = engine();
  kit::playParticles(e, "hit2");
  TaskFeedback::cheerUp(e);
  kit::playTapSound(e);
}

void s2_Battery::removeLid() {
  steps.scale("lid", kLidAside.scale, 0.7f).ease(Ease::OutBack);
  steps.rotateLocal("lid", {0.f, 0.f, kLidAside.turn}, 0.7f).ease(Ease::OutBack);
  steps.moveLocal("lid", kLidAside.at, 0.7f).ease(Ease::OutBack).then(&s2_Battery::batteryCover);
}

void s2_Battery::batteryCover() {
  kit::setButton(engine(), "old", true);
  kit::showWhite(engine(), "arrw3", 1.f);
}

void s2_Battery::tapbattery() {
  eng::Engine& e = engine();
  kit::setButton(e, "old", false);
  kit::showWhite(e, "arrw3", 0.f);
  steps.scale("old", kOldAside.scale, 0.7f).ease(Ease::OutBack);
  steps.moveLocal("old", kOldAside.at, 0.7f).ease(Ease::OutBack).then(&VoltmeterCheck::openMeter);
}

// ---- New battery ---------------------------------------------------------------------------------

void s2_Battery::showText() {
  steps.moveLocal("text", kTextShown, 0.5f).ease(Ease::InOutBack).then(&s2_Battery::textOut);
}

void s2_Battery::textOut() {
  steps.moveLocal("text", kTextGone, 0.5f).delay(1.f).ease(Ease::InOutBack).then(&s2_Battery::showBtn);
}

void s2_Battery::showBtn() {
  steps.moveLocal("btn", kBtnShown, 0.5f).ease(Ease::OutElastic).then(&s2_Battery::batteryBtn);
}

void s2_Battery::batteryBtn() {
  kit::offerButton(engine(), "btn");
}

void s2_Battery::tapBtn() {
  eng::Engine& e = engine();
  if (eng::GameObject* btn = kit::spendButton(e, "btn"))
    if (auto* box = btn->getComponent<eng::BoxCollider>()) box->setEnabled(false);
  kit::playParticles(e, "hit3");
  kit::playTapSound(e);
  steps.moveLocal("newBattery", kNewBatteryWait, 0.5f).ease(Ease::OutElastic).then(&s2_Battery::dragBattery);
}

void s2_Battery::dragBattery() {
  if (eng::GameObject* battery = game::need(engine(), "newBattery")) makeDraggable<s2_drag>(*battery);
}

void s2_Battery::showLid() {
  steps.scale("lid", kFull, 0.5f).ease(Ease::OutBack);
  steps.rotateLocal("lid", {}, 0.5f).ease(Ease::OutBack);
  steps.moveLocal("lid", kLidWait, 0.5f).ease(Ease::OutBack).then(&s2_Battery::dragLid);
}

void s2_Battery::dragLid() {
  eng::GameObject* lid = game::need(engine(), "lid");
  if (!lid) return;
  // Upright and full size before the pulse starts from it.
  lid->transform.localScale = kFull;
  lid->transform.setLocalEulerAngles({});
  makeDraggable<s2_drag>(*lid);
}

// ---- Refitting pass ------------------------------------------------------------------------------

void s2_Battery::showScrews() {
  steps.scale("screw1", kFull, 0.7f).delay(0.1f).ease(Ease::OutElastic);
  steps.scale("screw2", kFull, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&s2_Battery::screwDriver);
}

void s2_Battery::screwDriver() {
  steps.moveLocal("item1", kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragScrewDriver);
  GameManager::Instance().towel = true;
}

void s2_Battery::dragScrewDriver() {
  screwDriverCheck += 1;
  eng::GameObject* driver = game::need(engine(), "item1");
  if (!driver) return;
  if (auto* s = driver->getComponent<eng::SpriteRenderer>()) s->sortingOrder = kInCaddyOrder;
  makeDraggable<screw_drag>(*driver);
}

void s2_Battery::driverRotateAgain(eng::GameObject& driver) {
  steps.rotateAdd(driver, kDriverSpin, 0.7f).ease(Ease::Linear).then(&s2_Battery::screwDriverPos);
  steps.rotateAdd("screw" + to_string(screwDriverCheck), kScrewSpin, 0.7f).ease(Ease::Linear);
}

void s2_Battery::screwDriverPos() {
  if (screwDriverCheck == kScrews)
    steps.moveLocal("item1", kDriverGone, 0.7f).ease(Ease::OutBack).then(&s2_Battery::btnOut);
  else
    steps.moveLocal("item1", kDriverWait, 0.7f).ease(Ease::OutElastic).then(&s2_Battery::dragScrewDriver);
  screwDone();
}

void s2_Battery::btnOut() {
  steps.moveLocal("btn", kBtnGone, 0.7f).ease(Ease::OutBack).then(&s2_Battery::shownext);
}

void s2_Battery::shownext() {
  kit::playStars(engine());
  kit::bringNext(steps);
}

void s2_Battery::next() { LoadingScreen::handOff(engine(), scenes::kChips); }
