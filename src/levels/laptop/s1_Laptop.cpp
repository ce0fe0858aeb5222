#include "levels/laptop/Played.h"
#include "levels/laptop/s1_Laptop.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "kit/SceneEnd.h"
#include "kit/Steps.h"
#include "levels/laptop/s1_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

ENG_REFLECT(s1_Laptop) {
  // Named by the tool buttons of the scene file; the other steps chain in code.
  ENG_METHODS(s1_Laptop, tapBtn, next);
}

namespace {

// Where the tool buttons rest on the right edge, and where they wait off screen.
constexpr float kButtonX = 3.88f;
constexpr float kButtonOutX = 9.f;
constexpr float kButtonY[] = {0.97f, -0.77f, -2.35f};
// Where used tools leave to.
constexpr Vec3 kToolGone{-9.f, -0.82f, 1.f};
// The bottle's second spray spot.
constexpr Vec3 kSecondSpray{0.f, -0.82f, 1.f};
constexpr Vec3 kTriggerSqueezed{0.f, 0.f, -30.f};
constexpr Vec3 kSplashSize{0.4f, 0.4f, 1.f};
constexpr int kSplashes = 2;  // the spray bottle wets the screen twice

Vec3 buttonAt(float x, int num) { return {x, kButtonY[num - 1], 1.f}; }

Vec3 waitAt(int num) {
  return num == 1 ? s1_Laptop::kBottleWait : num == 2 ? s1_Laptop::kTowelWait : s1_Laptop::kBlowerWait;
}

}  // namespace

int s1_Laptop::buttons() const { return laptopPlayed() ? 2 : 3; }

void s1_Laptop::start() {
  screens::openRepair(*this);
  GameManager::Instance().towel = false;
  const bool isLaptop = laptopPlayed();
  if (bg) bg->setSprite(isLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");
  showPlayed(device);
  // The buttons slide in one after another; the last to arrive offers the first tool.
  for (int n = 1; n <= buttons(); ++n)
    steps.moveLocal(button(n), buttonAt(kButtonX, n), 0.7f).delay(0.1f + 0.2f * float(n - 1))
        .ease(Ease::OutElastic).then(n == buttons() ? &s1_Laptop::gridBtn : nullptr);
}

void s1_Laptop::gridBtn() {
  btnCheck += 1;
  kit::offerButton(button(btnCheck));
  if (btnCheck == 2) GameManager::Instance().towel = true;
}

void s1_Laptop::tapBtn(int num) {
  kit::spendButton(button(num));
  if (auto* burst = hit(num) ? hit(num)->getComponent<eng::ParticleSystem>() : nullptr) burst->play();
  steps.moveLocal(tool(num) ? tool(num)->get() : nullptr, waitAt(num), 0.7f).delay(0.3f)
      .ease(Ease::OutElastic).then(&s1_Laptop::dragTool);
}

void s1_Laptop::dragTool() {
  if (const auto* t = tool(btnCheck)) t->offer(steps, {0.9f, 0.9f, 1.f});
}

// The bottle sits on the first splash: squeeze the trigger, spray, move on to the second.
void s1_Laptop::bottle(eng::GameObject&) { handleRotate(); }

void s1_Laptop::handleRotate() {
  steps.rotate(trigger, kTriggerSqueezed, 0.2f).ease(Ease::Linear).then(&s1_Laptop::playPar);
}

void s1_Laptop::playPar() {
  splashCount += 1;
  if (water) water->play();
  if (SoundManager::instance) SoundManager::instance->PlayEffect(SoundManager::instance->spraySound);
  steps.scale(splashes[splashCount], kSplashSize, 0.5f).delay(0.3f).ease(Ease::OutElastic)
      .then(splashCount < kSplashes ? &s1_Laptop::nextPos : &s1_Laptop::bottleOut);
}

void s1_Laptop::nextPos() {
  TaskFeedback::withoutCheerUp(engine());
  if (trigger) trigger->transform.setLocalEulerAngles({0.f, 0.f, 0.f});
  steps.moveLocal(tools[1], kSecondSpray, 0.7f).ease(Ease::Linear).then(&s1_Laptop::handleRotate);
}

void s1_Laptop::bottleOut() {
  TaskFeedback::withoutCheerUp(engine());
  steps.moveLocal(tools[1], kToolGone, 0.7f).ease(Ease::InOutBack).then(&s1_Laptop::gridBtn);
}

void s1_Laptop::rePos(eng::GameObject& towel) {
  steps.moveLocal(towel, kTowelWait, 0.7f).ease(Ease::OutBack).then(&s1_Laptop::dragTowel);
}

void s1_Laptop::dragTowel() {
  s1_drag* towel = tools.at(2)->offer(steps, {0.9f, 0.9f, 1.f});
  if (!towel) return;
  // The first wipe left the pulse paused wherever it was.
  towel->transform().localScale = {1.f, 1.f, 1.f};
}

void s1_Laptop::towelOut(eng::GameObject& towel) {
  steps.moveLocal(towel, kToolGone, 0.7f).ease(Ease::InOutBack)
      .then(laptopPlayed() ? &s1_Laptop::gridBtnsOut : &s1_Laptop::gridBtn);
}

void s1_Laptop::blowerOut(eng::GameObject& blower) {
  steps.moveLocal(blower, kToolGone, 0.7f).ease(Ease::InOutBack).then(&s1_Laptop::gridBtnsOut);
}

void s1_Laptop::gridBtnsOut() {
  for (int n = 1; n <= buttons(); ++n)
    steps.moveLocal(button(n), buttonAt(kButtonOutX, n), 0.7f).delay(0.1f + 0.2f * float(n - 1))
        .ease(laptopPlayed() ? Ease::InOutBack : Ease::OutElastic).then(n == buttons() ? &s1_Laptop::shownext : nullptr);
}

void s1_Laptop::shownext() {
  kit::playStars(engine());
  kit::bringNext(steps);
}

void s1_Laptop::next() {
  LoadingScreen::handOff(engine(), laptopPlayed() ? scenes::kScreen : scenes::kBattery);
}
