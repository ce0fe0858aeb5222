#include "levels/tv/TV.h"

#include <string>

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "kit/Controls.h"
#include "kit/DetectorSupport.h"
#include "kit/CloseUp.h"
#include "kit/DragBase.h"
#include "kit/SceneEnd.h"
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
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

ENG_REFLECT(TV) {
  r.field("chipCount", &TV::chipCount);
  r.field("chipCheck", &TV::chipCheck);
  r.field("firstFix", &TV::firstFix);
  r.field("secFix", &TV::secFix);
  r.field("wireFixCheck", &TV::wireFixCheck);
  // Named by the screw detectors and the tool buttons of the scene.
  r.method("rePosTool", &TV::rePosTool);
  r.method("rePosSD", &TV::rePosSD);
  r.method("removeChip", &TV::removeChip);
  r.method("tapScreen", &TV::tapScreen);
  r.method("tapSwitch", &TV::tapSwitch);
  r.method("next", &TV::next);
}

namespace {

// Where things rest and where they leave to (local positions; the tools are root objects).
constexpr Vec3 kFrontAway{-11.f, -0.9f, 1.f};
constexpr Vec3 kFrontHome{-0.13f, -0.9f, 1.f};
constexpr Vec3 kBackHome{0.f, -1.04f, 1.f};
constexpr Vec3 kBackAway{11.5f, -1.04f, 1.f};
// Seconds after the start of the scene, or after the back starts to leave, that the other side follows.
constexpr float kBackFollows = 1.5f;
constexpr float kFrontFollows = 0.2f;
constexpr Vec3 kDriverWaitOut{-4.03f, -1.5f, 1.f};  // while the screws come out
constexpr Vec3 kDriverWaitIn{-3.94f, -1.5f, 1.f};   // while they go back in
constexpr Vec3 kDriverAway{-9.f, -1.5f, 1.f};
constexpr Vec3 kGunAway{-9.f, -1.72f, 1.f};
constexpr float kGunForChips = -4.12f;
constexpr float kGunForCircuits = -2.9f;
constexpr float kGunY = -1.72f;  // the gun waits lying on the bench
constexpr Vec3 kWiresIn{0.f, 0.f, 1.f};
constexpr Vec3 kWiresAway{0.f, 7.f, 1.f};
constexpr Vec3 kHandTarget{0.68f, 0.19f, 1.f};
constexpr Vec3 kBrokenGone{0.16f, -7.f, 1.f};
constexpr Vec3 kNewScreenWait{3.67f, -1.64f, 1.f};
constexpr float kDropY = -5.f;  // screws and burnt chips fall out of view
constexpr Vec3 kFull{1.f, 1.f, 1.f};
constexpr Vec3 kFlat{1.f, 1.f, 0.f};  // parts grow to this (their depth scale plays no part in 2D)
constexpr Vec3 kPulse{0.9f, 0.9f, 1.f};
constexpr int kScrews = 4;    // hold the back cover
constexpr int kChips = 3;     // burnt ones out, then new ones soldered in
constexpr int kCircuits = 3;  // soldered on the panel after the chips
constexpr int kWires = 3;
// The fitted screen and the picture light up past white, which the renderer shows as full colour.
constexpr eng::Color kLit{1.55f, 1.7f, 1.f, 1.f};

std::string num(std::string_view prefix, int n, std::string_view suffix = "") {
  return std::string(prefix) + to_string(n) + std::string(suffix);
}

}  // namespace

std::vector<kit::NameNeed> TV::sceneNeeds() {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("TV").carrying("TV"),
      object("tv").carrying("SpriteRenderer"),
      object("stand").carrying("SpriteRenderer"),
      object("back_cover").carrying("SpriteRenderer"),
      object("item1").carrying("SpriteRenderer").carrying("BoxCollider"),
      object("col").carrying("BoxCollider"),
      numbered("screw", 1, kScrews).carrying("col_script").carrying("BoxCollider").carrying("RigidBody"),
      numbered("screw", 1, kScrews, "a").carrying("screw_script").carrying("BoxCollider").carrying("RigidBody"),
      numbered("damag", 1, kChips).carrying("ToolButton"),
      numbered("arrw_", 1, kChips).carrying("SpriteRenderer"),
      numbered("chip", 1, kChips).carrying("SpriteRenderer"),
      object("chipsFixed"),
      object("gun").carrying("SpriteRenderer"),
      object("guncol").carrying("gun2_col").carrying("BoxCollider"),
      numbered("chip_", 1, kChips, "a").carrying("SpriteRenderer").carrying("BoxCollider"),
      object("flare").carrying("ParticleSystem"),
      object("popup"),
      numbered("ic", 1, kCircuits).carrying("SpriteRenderer"),
      object("Ics"),
      numbered("ic_", 1, kCircuits, "a").carrying("SpriteRenderer").carrying("BoxCollider"),
      object("panel_chip"),
      object("wirespopup"),
      object("pointer").carrying("SpriteRenderer"),
      numbered("wire_", 1, kWires).carrying("BoxCollider"),
      object("fixedWires"),
      object("wires"),
      object("broken").carrying("ToolButton"),
      object("arrw1").carrying("SpriteRenderer"),
      object("newscreen").carrying("SpriteRenderer"),
      object("newscreena").carrying("SpriteRenderer"),
      object("off").carrying("ToolButton").carrying("SpriteRenderer"),
      object("btnArrw").carrying("SpriteRenderer"),
      object("bluescreen").carrying("SpriteRenderer"),
      object("next").carrying("ToolButton").carrying("LeftArrowEffect"),
      object("stars").carrying("ParticleSystem").carrying("AudioSource"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
      someComponent("wire_col"),
  };
  // The tools are handed out at run time, so the scene holds none for the checker to find.
  for (auto* more : {&tv_drag::sceneNeeds, &pannel_drag::sceneNeeds, &gun3_col::sceneNeeds})
    for (NameNeed& n : more()) needs.push_back(std::move(n));
  return needs;
}

// ---- Helpers -----------------------------------------------------------------------------------------

void TV::pulse(eng::GameObject& o, Vec3 from, Vec3 to) {
  o.transform.localScale = from;
  kit::pulse(steps, o, to);
}

void TV::enableCollider(std::string_view name) {
  if (auto* box = game::needComponent<eng::BoxCollider>(engine(), name)) box->setEnabled(true);
}

int TV::childCount(eng::Ref<eng::GameObject>& held, std::string_view parent) {
  eng::GameObject* o = held.get();
  if (!o) held = o = game::need(engine(), parent);
  return o ? o->transform.childCount() : -1;
}

// ---- Opening the back --------------------------------------------------------------------------------

void TV::start() {
  screens::openRepair(*this);
  GameManager& gm = GameManager::Instance();
  gm.toolCount = 0;
  gm.gun2Count = 1;
  gm.smokeCheck = true;
  gm.arrwCheck = true;
  // The front turns away and the back comes round in its wake: the TV never leaves the room.
  steps.moveLocal("tv", kFrontAway, 1.f).delay(1.f).ease(Ease::InOutBack);
  showBroken();
}

void TV::showBroken() {
  steps.moveLocal("stand", kBackHome, 0.7f).delay(kBackFollows).ease(Ease::OutBack).then(&TV::showScrewDriver);
}

void TV::showScrewDriver() {
  steps.moveLocal("item1", kDriverWaitOut, 0.7f).ease(Ease::OutBack).then(&TV::dragDriver);
}

void TV::dragDriver() {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  gm.toolCount += 1;
  eng::GameObject* driver = game::need(e, "item1");
  if (!driver) return;
  if (gm.toolCount <= kScrews) {
    driver->addComponent<tv_drag>();
    pulse(*driver, kFull, kPulse);
    return;
  }
  e.log().info("done");
  kit::takeFromHand(*driver);
  steps.moveLocal(*driver, kDriverAway, 0.7f).ease(Ease::OutBack).then(&TV::coverRemoved);
}

void TV::rePosTool() {
  eng::GameObject* screw = game::need(engine(), num("screw", GameManager::Instance().toolCount));
  if (!screw) return;
  const Vec3 down{screw->transform.localPosition.x, kDropY, 1.f};
  steps.moveLocal(*screw, down, 0.7f).delay(0.2f).ease(Ease::Linear).then(&TV::reposSD);
}

void TV::reposSD() {
  steps.jumpLocal("item1", kDriverWaitOut, 2.f, 1, 0.5f).ease(Ease::Linear).then(&TV::dragDriver);
}

void TV::coverRemoved() {
  steps.scale("back_cover", {0.f, 0.f, 1080.f}, 1.f).ease(Ease::Linear);
  steps.rotateAdd("back_cover", {0.f, 0.f, -1080.f}, 1.f).ease(Ease::Linear).then(&TV::removeChips);
}

// ---- Burnt chips out, new chips in -------------------------------------------------------------------

void TV::removeChips() {
  for (int n = 1; n <= kChips; ++n) {
    kit::setButton(engine(), num("damag", n), true);
    kit::showWhite(engine(), num("arrw_", n), 1.f);
  }
}

void TV::removeChip(int n) {
  eng::Engine& e = engine();
  chipCount += 1;
  kit::setButton(engine(), num("damag", n), false);
  kit::showWhite(e, num("arrw_", n), 0.f);
  if (eng::GameObject* chip = game::need(e, num("damag", n))) {
    const Vec3 down{chip->transform.localPosition.x, kDropY, 0.f};
    steps.moveLocal(*chip, down, 0.7f).ease(Ease::OutBack);
  }
}

void TV::dragChips() {
  for (int n = 1; n <= kChips; ++n)
    if (eng::GameObject* chip = game::need(engine(), num("chip", n))) {
      chip->addComponent<tv_drag>();
      pulse(*chip, kFull, kPulse);
    }
}

void TV::showArrows() {
  eng::Engine& e = engine();
  if (eng::GameObject* gun = game::need(e, "gun")) {
    gun->addComponent<tv_drag>();
    kit::pulse(steps, *gun, kPulse);
  }
  // For the circuits this names the first chip point again, which lost its collider when it was
  // soldered: nothing is enabled, and showParts has already opened the first circuit point.
  if (eng::GameObject* point = game::need(e, num("chip_", GameManager::Instance().gun2Count, "a")))
    if (auto* box = point->getComponent<eng::BoxCollider>()) box->setEnabled(true);
}

// ---- Circuits on the panel ---------------------------------------------------------------------------

void TV::gunOut() {
  steps.moveLocal("gun", kGunAway, 0.7f).ease(Ease::OutBack).then(&TV::showPopup);
}

void TV::showPopup() {
  kit::dimBehind(steps, "popup", true);
  steps.scale("popup", kFull, 0.7f).ease(Ease::OutElastic).then(&TV::showParts);
}

void TV::showParts() {
  const float delays[kCircuits] = {0.1f, 0.3f, 0.5f};
  for (int n = 1; n <= kCircuits; ++n) {
    kit::Step grow = steps.scale(num("ic", n), kFlat, 1.f).delay(delays[n - 1]).ease(Ease::OutSine);
    if (n < kCircuits) continue;
    grow.then([this] {
      eng::Engine& en = engine();
      dragParts();
      // The gun's tip solders circuits from now on.
      if (eng::GameObject* tip = game::need(en, "guncol")) {
        if (auto* old = tip->getComponent<gun2_col>()) en.destroy(*old);
        tip->addComponent<gun3_col>();
      }
      GameManager& gm = GameManager::Instance();
      gm.arrwCheck = false;
      gm.gun2Count = 1;
      enableCollider(num("ic_", gm.gun2Count, "a"));
    });
  }
}

void TV::dragParts() {
  for (int n = 1; n <= kCircuits; ++n)
    if (eng::GameObject* ic = game::need(engine(), num("ic", n))) {
      ic->addComponent<pannel_drag>();
      pulse(*ic, kFull, kPulse);
    }
}

void TV::gunOutAgain() {
  steps.moveLocal("gun", kGunAway, 0.7f).ease(Ease::InOutBack).then(&TV::popupOut);
}

void TV::popupOut() {
  kit::dimBehind(steps, "popup", false);
  steps.scale("popup", {0.f, 0.f, 1.f}, 0.7f).ease(Ease::InOutBack).then(&TV::showPannelChip);
}

void TV::showPannelChip() {
  steps.scale("panel_chip", kFull, 1.f).ease(Ease::OutElastic).then(&TV::wiresPopup);
}

// ---- Wiring ------------------------------------------------------------------------------------------

void TV::wiresPopup() {
  eng::Engine& e = engine();
  if (eng::GameObject* hand = game::need(e, "pointer")) {
    kit::showWhite(*hand, 1.f);
    steps.moveLocal(*hand, kHandTarget, 1.f).loops(-1);
  }
  kit::dimBehind(steps, "wirespopup", true);
  steps.moveLocal("wirespopup", kWiresIn, 0.7f).ease(Ease::OutBounce).then(&TV::dragWires);
}

void TV::dragWires() {
  for (int n = 1; n <= kWires; ++n)
    if (eng::GameObject* end = game::need(engine(), num("wire_", n))) {
      end->addComponent<wire_drag>();
      if (auto* box = end->getComponent<eng::BoxCollider>()) box->isTrigger = true;
    }
}

void TV::showPanelWires() {
  steps.scale("wires", kFull, 1.f).ease(Ease::OutElastic).then(&TV::backCover);
}

// ---- Closing the back --------------------------------------------------------------------------------

void TV::backCover() {
  steps.scale("back_cover", kFull, 1.f).ease(Ease::OutElastic).then(&TV::showScrews);
}

void TV::showScrews() {
  for (int n = 1; n <= kScrews; ++n) {
    kit::Step grow = steps.scale(num("screw", n, "a"), kFlat, 0.7f).delay(0.1f + 0.2f * static_cast<float>(n - 1)).ease(Ease::OutSine);
    if (n == kScrews) grow.then(&TV::screwDriverAgain);
  }
}

void TV::screwDriverAgain() {
  steps.moveLocal("item1", kDriverWaitIn, 0.7f).ease(Ease::OutBack).then([this] {
    GameManager::Instance().toolCount = 0;
    dragSDriver();
  });
}

void TV::dragSDriver() {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  e.log().info("s");
  gm.toolCount += 1;
  e.log().info(to_string(gm.toolCount));
  eng::GameObject* driver = game::need(e, "item1");
  if (!driver) return;
  if (gm.toolCount <= kScrews) {
    driver->addComponent<tv_drag>();
    pulse(*driver, kFull, kPulse);
    enableCollider(num("screw", gm.toolCount, "a"));
    if (auto* tip = game::needComponent<eng::BoxCollider>(e, "col")) tip->isTrigger = true;
    return;
  }
  e.log().info("screws fixed");
  kit::takeFromHand(*driver);
  steps.moveLocal(*driver, kDriverAway, 0.7f).ease(Ease::OutBack).then(&TV::standOut);
}

void TV::rePosSD() {
  steps.moveLocal("item1", kDriverWaitIn, 0.7f).ease(Ease::OutBack).then(&TV::dragSDriver);
}

// ---- New screen and switching on ---------------------------------------------------------------------

void TV::standOut() {
  steps.moveLocal("stand", kBackAway, 0.7f).ease(Ease::Linear);
  tvInside();
}

void TV::tvInside() {
  steps.moveLocal("tv", kFrontHome, 1.f).delay(kFrontFollows).ease(Ease::InOutBack).then(&TV::screenBtn);
}

void TV::screenBtn() {
  kit::setButton(engine(), "broken", true);
  kit::showWhite(engine(), "arrw1", 1.f);
}

void TV::tapScreen() {
  kit::setButton(engine(), "broken", false);
  kit::showWhite(engine(), "arrw1", 0.f);
  steps.moveLocal("broken", kBrokenGone, 1.f).delay(0.2f).ease(Ease::InOutBack).then(&TV::newScreen);
}

void TV::newScreen() {
  steps.moveLocal("newscreen", kNewScreenWait, 1.f).ease(Ease::InOutBack).then(&TV::dragScreen);
}

void TV::dragScreen() {
  if (eng::GameObject* screen = game::need(engine(), "newscreen")) {
    screen->addComponent<tv_drag>();
    pulse(*screen, {0.5f, 0.5f, 1.f}, {0.4f, 0.4f, 1.f});
  }
}

void TV::newScreenDisplay() {
  steps.color("newscreena", kLit, 1.f).delay(0.2f).then(&TV::extBtn);
}

void TV::extBtn() {
  kit::setButton(engine(), "off", true);
  kit::showWhite(engine(), "btnArrw", 1.f);
}

void TV::tapSwitch() {
  eng::Engine& e = engine();
  kit::setButton(engine(), "off", false);
  kit::showWhite(e, "btnArrw", 0.f);
  kit::setSprite(e, "off", "TV/on_tv/on");
  steps.color("bluescreen", kLit, 1.f).delay(0.2f).then(&TV::shownext);
}

void TV::shownext() {
  // The TV is fixed: the fridge opens now, whichever way the player then leaves.
  screens::finishLevel(engine(), AppConstants::CHECK_LEVEL_4_LOCKED);
  kit::bringNext(steps);
  kit::playStars(engine());
}

void TV::next() {
  screens::finishLevel(engine(), AppConstants::CHECK_LEVEL_4_LOCKED);
  LoadingScreen::handOff(engine(), scenes::kSelection);
}

// ---- Every frame -------------------------------------------------------------------------------------

void TV::update() {
  checkChipsRemoved();
  checkChipsFixed();
  checkCircuitsFixed();
  checkWiresFixed();
}

void TV::checkChipsRemoved() {
  if (chipCount != kChips || chipCheck) return;
  eng::Engine& e = engine();
  e.log().info("chip removed");
  const float delays[kChips] = {0.2f, 0.4f, 0.6f};
  for (int n = 1; n <= kChips; ++n) {
    kit::Step grow = steps.scale(num("chip", n), kFlat, 1.f).delay(delays[n - 1]).ease(Ease::InOutElastic);
    if (n == kChips) grow.then(&TV::dragChips);
  }
  chipCheck = true;
}

void TV::bringGun(float x) {
  steps.moveLocal("gun", {x, kGunY, 1.f}, 0.7f).delay(0.2f).ease(Ease::Linear).then(&TV::showArrows);
}

void TV::checkChipsFixed() {
  if (firstFix || childCount(chipsFixed_, "chipsFixed") != kChips) return;
  engine().log().info("chip fixed");
  bringGun(kGunForChips);
  firstFix = true;
}

void TV::checkCircuitsFixed() {
  if (secFix || childCount(ics_, "Ics") != kCircuits) return;
  engine().log().info("sec chips fixed");
  bringGun(kGunForCircuits);
  secFix = true;
}

void TV::checkWiresFixed() {
  if (wireFixCheck || childCount(fixedWires_, "fixedWires") != kWires) return;
  eng::Engine& e = engine();
  e.log().info("wires fixed");
  kit::dimBehind(steps, "wirespopup", false);
  steps.moveLocal("wirespopup", kWiresAway, 0.7f).delay(0.3f).ease(Ease::InOutBack).then(&TV::showPanelWires);
  wireFixCheck = true;
}
