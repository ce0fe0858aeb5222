#include "levels/laptop/s5_Broken.h"

#include <string>

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "kit/Controls.h"
#include "kit/SceneEnd.h"
#include "levels/laptop/s5_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "screens/LoadingOverlay.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

ENG_REFLECT(s5_Broken) {
  r.field("btnCheck", &s5_Broken::btnCheck);
  r.field("Laptop", &s5_Broken::Laptop);
  r.field("Tablet", &s5_Broken::Tablet);
  r.field("laptoBottom", &s5_Broken::laptoBottom);
  r.field("tabletBottom", &s5_Broken::tabletBottom);
  r.field("LoadingScene", &s5_Broken::LoadingScene);
  r.field("barProgress", &s5_Broken::barProgress);
  // Named by the tool buttons, the drag (screwDriver) and the screw detectors (CollisionScript).
  r.method("tapBtn", &s5_Broken::tapBtn);
  r.method("rePosTool", &s5_Broken::rePosTool);
  r.method("screwDriver", &s5_Broken::screwDriver);
  r.method("rePosDriver", &s5_Broken::rePosDriver);
  r.method("next", &s5_Broken::next);
}

namespace {

constexpr float kButtonX = 3.88f;
constexpr float kButtonGoneX = -9.f;
constexpr float kButtonY[] = {0.97f, -0.77f};
// Where the new screen hangs on the screen tool, per device.
constexpr Vec3 kLaptopScreenOnTool{-2.02f, 2.3f, 0.f};
constexpr Vec3 kTabletScreenOnTool{-0.7f, 2.3f, 0.f};
constexpr Vec3 kScreenToolWait{-2.6f, -1.83f, 1.f};
constexpr Vec3 kScreenToolGone{-9.f, -1.58f, 1.f};
constexpr Vec3 kGlueToolWait{-4.03f, -1.09f, 1.f};
constexpr Vec3 kGlueToolGone{-9.f, -1.5f, 1.f};
constexpr Vec3 kLaptopGone{-11.5f, -0.53f, 1.f};
constexpr float kBottomFollows = 0.45f;  // s after the laptop starts to leave
constexpr Vec3 kBottomIn{0.f, -1.94f, 1.f};
// The screwdriver waits tip down in the caddy, which comes along with it.
constexpr Vec3 kDriverWait{-4.25f, -1.2f, 1.f};
constexpr Vec3 kStandAt{-4.25f, -1.17f, 1.f};
// A screw's detector takes the screwdriver from the finger drawn as it was while carried, on top of
// everything; back in its caddy it stands behind the caddy's front again.
constexpr int kInCaddyOrder = 20;

constexpr Vec3 kDriverGone{-9.f, -0.7f, 1.f};
constexpr Vec3 kToolPulse{0.9f, 0.9f, 1.f};
constexpr Vec3 kScrewPulse{1.2f, 1.2f, 1.f};
constexpr int kGluePoints = 4;
constexpr int kBackScrews = 4;

}  // namespace

std::vector<kit::NameNeed> s5_Broken::sceneNeeds() {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("s5_Broken").carrying("s5_Broken"),
      object("bg").carrying("SpriteRenderer"),
      object("screen").carrying("SpriteRenderer"),
      object("laptop").onlyFor("laptop"),
      object("tablet").onlyFor("tablet"),
      object("laptopbottom").onlyFor("laptop"),
      numbered("btn", 1, 2).carrying("ToolButton").carrying("SpriteRenderer"),
      numbered("hit", 1, 2).carrying("ParticleSystem"),
      numbered("item", 1, 3).carrying("SpriteRenderer"),
      object("toolStand").carrying("SpriteRenderer"),
      numbered("col", 1, 4).carrying("BoxCollider"),
      numbered("screw", 1, 4).onlyFor("laptop").carrying("SpriteRenderer"),
      numbered("screw", 1, 4, "a").onlyFor("laptop").carrying("BoxCollider"),
      object("stars").carrying("ParticleSystem").carrying("AudioSource"),
      object("next").carrying("ToolButton").carrying("LeftArrowEffect"),
      object("bar").carrying("SpriteRenderer"),
      someComponent("SoundManager"),
  };
  for (NameNeed& n : s5_drag::sceneNeeds()) needs.push_back(std::move(n));
  return needs;
}

const char* s5_Broken::unlockKey(int selection) {
  return selection == 1 ? AppConstants::CHECK_LEVEL_2_LOCKED : AppConstants::CHECK_LEVEL_3_LOCKED;
}

bool s5_Broken::laptop() const { return GameManager::Instance().selectionCheck == 1; }

void s5_Broken::start() {
  eng::Engine& e = engine();
  screens::openRepair(*this);
  GameManager::Instance().toolCount = 1;
  screwCount = 0;
  const bool isLaptop = laptop();
  if (laptoBottom) laptoBottom->setActive(isLaptop);
  if (Laptop) Laptop->setActive(isLaptop);
  if (tabletBottom) tabletBottom->setActive(!isLaptop);
  if (Tablet) Tablet->setActive(!isLaptop);
  if (auto* bg = game::needComponent<eng::SpriteRenderer>(e, "bg"))
    bg->setSprite(isLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");
  if (eng::GameObject* screen = game::need(e, "screen")) {
    if (auto* s = screen->getComponent<eng::SpriteRenderer>())
      s->setSprite(isLaptop ? "s1_Laptop/a/screen" : "Mobile/02-remove stain/clean_screen");
    screen->transform.localScale = isLaptop ? Vec3(1.f, 1.f, 0.f) : Vec3(0.7f, 0.7f, 0.f);
    screen->transform.localPosition = isLaptop ? kLaptopScreenOnTool : kTabletScreenOnTool;
  }
  for (int n = 1; n <= 2; ++n) {
    kit::Step in = steps.moveLocal("btn" + to_string(n), {kButtonX, kButtonY[n - 1], 1.f}, 0.7f)
                       .delay(n == 1 ? 0.1f : 0.3f).ease(Ease::OutElastic);
    if (n == 2) in.then(&s5_Broken::gridBtn);
  }
}

void s5_Broken::update() {
  screens::LoadingOverlay::step(engine(), barProgress, LoadingScene);
}

void s5_Broken::gridBtn() {
  btnCheck += 1;
  kit::offerButton(engine(), "btn" + to_string(btnCheck));
}

void s5_Broken::tapBtn(int num) {
  kit::tapButton(steps, "btn" + to_string(num), "hit" + to_string(num));
  if (num != 1 && num != 2) return;
  steps.moveLocal("item" + to_string(num), num == 1 ? kScreenToolWait : kGlueToolWait, 0.7f).delay(0.3f)
      .ease(Ease::OutElastic).then(&s5_Broken::dragTool);
}

void s5_Broken::makeDraggable(eng::GameObject& o, Vec3 pulse, float seconds) {
  o.addComponent<s5_drag>();
  o.transform.localScale = {1.f, 1.f, 1.f};
  kit::pulse(steps, o, pulse, seconds);
}

void s5_Broken::dragTool() {
  eng::Engine& e = engine();
  if (eng::GameObject* item = game::need(e, "item" + to_string(btnCheck))) makeDraggable(*item, kToolPulse, 0.5f);
  if (btnCheck != 2) return;
  for (int n = 1; n <= kGluePoints; ++n)
    if (auto* box = game::needComponent<eng::BoxCollider>(e, "col" + to_string(n))) box->setEnabled(true);
}

void s5_Broken::plier(eng::GameObject& tool) {
  steps.moveLocal(tool, kScreenToolGone, 0.5f).ease(Ease::InOutBack).then(&s5_Broken::gridBtn);
}

void s5_Broken::rePosTool() {
  eng::Engine& e = engine();
  int& toolCount = GameManager::Instance().toolCount;
  toolCount += 1;
  eng::GameObject* glue = game::need(e, "item2");
  if (!glue) return;
  if (toolCount <= kGluePoints) {
    glue->transform.localRotation = eng::Quat(1, 0, 0, 0);
    steps.moveLocal(*glue, kGlueToolWait, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&s5_Broken::dragToolAgain);
    return;
  }
  e.log().info("end");
  steps.moveLocal(*glue, kGlueToolGone, 0.7f).ease(Ease::InOutBack).then(&s5_Broken::btnsOut);
  steps.rotateAdd(*glue, {0.f, 0.f, 1080.f}, 0.7f).ease(Ease::Linear);
}

void s5_Broken::dragToolAgain() {
  if (eng::GameObject* glue = game::need(engine(), "item2")) makeDraggable(*glue, kToolPulse, 0.5f);
}

void s5_Broken::btnsOut() {
  for (int n = 1; n <= 2; ++n) {
    kit::Step out = steps.moveLocal("btn" + to_string(n), {kButtonGoneX, kButtonY[n - 1], 1.f}, 0.7f)
                        .delay(n == 1 ? 0.1f : 0.3f).ease(Ease::InOutBack);
    if (n == 2) out.then(&s5_Broken::laptopOut);
  }
}

void s5_Broken::laptopOut() {
  // The tablet has no screws: it stays in view, mended, for the finish.
  if (!laptop()) return shownext();
  steps.moveLocal("laptop", kLaptopGone, 1.f).ease(Ease::InOutBack);
  // Its underside follows it in, so the room is never empty.
  backsideLaptop();
}

void s5_Broken::backsideLaptop() {
  steps.moveLocal("laptopbottom", kBottomIn, 1.f).delay(kBottomFollows).ease(Ease::InOutBack)
      .then(&s5_Broken::showScrews);
}

void s5_Broken::showScrews() {
  for (int n = 1; n <= kBackScrews; ++n) {
    kit::Step pop = steps.scale("screw" + to_string(n), {1.f, 1.f, 1.f}, 0.7f)
                        .delay(0.1f + 0.2f * static_cast<float>(n - 1)).ease(Ease::OutElastic);
    if (n == kBackScrews) pop.then(&s5_Broken::dragScrews);
  }
}

void s5_Broken::dragScrews() {
  screwCount += 1;
  if (eng::GameObject* screw = game::need(engine(), "screw" + to_string(screwCount)))
    makeDraggable(*screw, kScrewPulse, 0.3f);
}

void s5_Broken::screwDriver() {
  steps.moveLocal("toolStand", kStandAt, 1.f).delay(0.2f).ease(Ease::InOutBack);
  steps.moveLocal("item3", kDriverWait, 1.f).delay(0.2f).ease(Ease::InOutBack).then(&s5_Broken::dragItem3);
}

void s5_Broken::dragItem3() {
  eng::Engine& e = engine();
  if (auto* slot = game::needComponent<eng::BoxCollider>(e, "screw" + to_string(screwCount) + "a")) slot->isTrigger = true;
  eng::GameObject* driver = game::need(e, "item3");
  if (!driver) return;
  if (auto* s = driver->getComponent<eng::SpriteRenderer>()) s->sortingOrder = kInCaddyOrder;
  makeDraggable(*driver, kToolPulse, 0.4f);
}

void s5_Broken::rePosDriver() {
  if (screwCount < kBackScrews) {
    steps.moveLocal("item3", kDriverWait, 0.7f).ease(Ease::OutBack).then(&s5_Broken::dragScrews);
    return;
  }
  steps.moveLocal("item3", kDriverGone, 0.7f).delay(0.2f).ease(Ease::InOutBack).then(&s5_Broken::shownext);
}

void s5_Broken::shownext() {
  // The device is fixed: the next level opens as the arrow comes, so that leaving by the back key
  // while it slides in keeps it too.
  nextBtn();
  kit::playStars(engine());
  kit::bringNext(steps, {}, [this] { nextBtn(); });
}

void s5_Broken::nextBtn() { screens::finishLevel(engine(), unlockKey(GameManager::Instance().selectionCheck)); }

void s5_Broken::next() {
  nextBtn();
  LoadingScreen::handOff(engine(), scenes::kSelection);
}
