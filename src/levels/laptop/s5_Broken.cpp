#include "levels/laptop/Played.h"
#include "levels/laptop/s5_Broken.h"

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "kit/Controls.h"
#include "levels/laptop/s5_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Sprite.h"
#include "screens/LoadingOverlay.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;

ENG_REFLECT(s5_Broken) {
  r.field("barProgress", &s5_Broken::barProgress);
  // Named by the tool buttons and the glue and screw detectors (CollisionScript).
  ENG_METHODS(s5_Broken, tapBtn, rePosTool, rePosDriver, next);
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
constexpr Vec3 kGlueToolWait = s5_Broken::kGlueToolWait;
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
constexpr Vec3 kFull{1.f, 1.f, 1.f};
// makeDraggable sets the scale to 1 first, so the tools pulse smaller and the screws pulse larger.
constexpr Vec3 kToolPulse{0.9f, 0.9f, 1.f};
constexpr Vec3 kScrewPulse{1.2f, 1.2f, 1.f};
// Both counts must agree with the numbered names 1 to 4 listed in the sceneNeeds of this class and
// of s5_drag.
constexpr int kGluePoints = 4;
constexpr int kBackScrews = 4;

}  // namespace

// Any selection other than 1 counts as the tablet, just as in laptop().
const char* s5_Broken::unlockKey(int selection) {
  return selection == 1 ? AppConstants::CHECK_LEVEL_2_LOCKED : AppConstants::CHECK_LEVEL_3_LOCKED;
}

screens::LevelEnd s5_Broken::end() const { return {unlockKey(GameManager::Instance().selectionCheck)}; }

void s5_Broken::start() {
  screens::openRepair(*this);
  GameManager::Instance().toolCount = 1;
  screwCount = 0;
  const bool isLaptop = laptopPlayed();
  showPlayed(bottom);
  showPlayed(device);
  if (bg) bg->setSprite(isLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");
  if (screen) {
    kit::setSprite(screen, isLaptop ? "s1_Laptop/a/screen" : "Mobile/02-remove stain/clean_screen");
    screen->transform.localScale = isLaptop ? Vec3(1.f, 1.f, 0.f) : Vec3(0.7f, 0.7f, 0.f);
    screen->transform.localPosition = isLaptop ? kLaptopScreenOnTool : kTabletScreenOnTool;
  }
  for (int n = 1; n <= 2; ++n) {
    kit::Step in = steps.moveLocal(buttons[n], {kButtonX, kButtonY[n - 1], 1.f}, 0.7f)
                       .delay(n == 1 ? 0.1f : 0.3f).ease(Ease::OutElastic);
    if (n == 2) in.then(&s5_Broken::gridBtn);
  }
}

void s5_Broken::update() {
  screens::LoadingOverlay::step(engine(), barProgress, loading);
}

void s5_Broken::gridBtn() {
  btnCheck += 1;
  kit::offerButton(buttons[btnCheck]);
}

void s5_Broken::tapBtn(int num) {
  kit::tapButton(steps, buttons[num], hits[num]);
  if (num != 1 && num != 2) return;
  steps.moveLocal(tools[num], num == 1 ? kScreenToolWait : kGlueToolWait, 0.7f).delay(0.3f)
      .ease(Ease::OutElastic).then(&s5_Broken::dragTool);
}

void s5_Broken::dragTool() {
  if (const auto* tool = tools.at(btnCheck)) tool->offerAt(steps, kFull, kToolPulse);
  if (btnCheck != 2) return;
  for (int n = 1; n <= kGluePoints; ++n)
    if (eng::BoxCollider* point = gluePoint(n)) point->setEnabled(true);
}

// Called directly by s5_drag::fitScreen once the screen hangs on the device; the empty tool leaves
// and the glue button is offered next.
void s5_Broken::plier(eng::GameObject& tool) {
  steps.moveLocal(tool, kScreenToolGone, 0.5f).ease(Ease::InOutBack).then(&s5_Broken::gridBtn);
}

void s5_Broken::rePosTool() {
  int& toolCount = GameManager::Instance().toolCount;
  toolCount += 1;
  eng::GameObject* glue = tools[2];
  if (!glue) return;
  if (toolCount <= kGluePoints) {
    glue->transform.localRotation = eng::Quat(1, 0, 0, 0);
    steps.moveLocal(*glue, kGlueToolWait, 0.7f).delay(0.3f).ease(Ease::OutElastic).then(&s5_Broken::dragToolAgain);
    return;
  }
  engine().log().info("end");
  steps.moveLocal(*glue, kGlueToolGone, 0.7f).ease(Ease::InOutBack).then(&s5_Broken::btnsOut);
  steps.rotateAdd(*glue, {0.f, 0.f, 1080.f}, 0.7f).ease(Ease::Linear);
}

void s5_Broken::dragToolAgain() { tools.at(2)->offerAt(steps, kFull, kToolPulse); }

void s5_Broken::btnsOut() {
  for (int n = 1; n <= 2; ++n) {
    kit::Step out = steps.moveLocal(buttons[n], {kButtonGoneX, kButtonY[n - 1], 1.f}, 0.7f)
                        .delay(n == 1 ? 0.1f : 0.3f).ease(Ease::InOutBack);
    if (n == 2) out.then(&s5_Broken::laptopOut);
  }
}

void s5_Broken::laptopOut() {
  // The tablet has no screws: it stays in view, mended, for the finish.
  if (!laptopPlayed()) return shownext();
  steps.moveLocal(laptopBody, kLaptopGone, 1.f).ease(Ease::InOutBack);
  // Its underside follows it in, so the room is never empty.
  backsideLaptop();
}

void s5_Broken::backsideLaptop() {
  steps.moveLocal(bottom.laptop, kBottomIn, 1.f).delay(kBottomFollows).ease(Ease::InOutBack)
      .then(&s5_Broken::showScrews);
}

void s5_Broken::showScrews() {
  for (int n = 1; n <= kBackScrews; ++n) {
    kit::Step pop = steps.scale(screws[n], {1.f, 1.f, 1.f}, 0.7f)
                        .delay(0.1f + 0.2f * static_cast<float>(n - 1)).ease(Ease::OutElastic);
    if (n == kBackScrews) pop.then(&s5_Broken::dragScrews);
  }
}

void s5_Broken::dragScrews() {
  screwCount += 1;
  if (const auto* screw = screws.at(screwCount)) screw->offerAt(steps, kFull, kScrewPulse, 0.3f);
}

void s5_Broken::screwDriver() {
  steps.moveLocal(toolStand, kStandAt, 1.f).delay(0.2f).ease(Ease::InOutBack);
  steps.moveLocal(tools[3], kDriverWait, 1.f).delay(0.2f).ease(Ease::InOutBack).then(&s5_Broken::dragItem3);
}

void s5_Broken::dragItem3() {
  if (eng::BoxCollider* slot = screwSlots[screwCount]) slot->isTrigger = true;
  if (auto* s = tools[3] ? tools[3]->getComponent<eng::SpriteRenderer>() : nullptr) s->sortingOrder = kInCaddyOrder;
  tools.at(3)->offerAt(steps, kFull, kToolPulse, 0.4f);
}

void s5_Broken::rePosDriver() {
  if (screwCount < kBackScrews) {
    steps.moveLocal(tools[3], kDriverWait, 0.7f).ease(Ease::OutBack).then(&s5_Broken::dragScrews);
    return;
  }
  steps.moveLocal(tools[3], kDriverGone, 0.7f).delay(0.2f).ease(Ease::InOutBack).then(&s5_Broken::shownext);
}

// The device is fixed: the next level opens as the arrow comes, so that leaving by the back key while
// it slides in keeps it too.
void s5_Broken::shownext() { end().reached(steps); }

void s5_Broken::nextBtn() { screens::finishLevel(engine(), end().unlock); }

void s5_Broken::next() { end().handOn(engine()); }
