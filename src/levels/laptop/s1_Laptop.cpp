#include "levels/laptop/s1_Laptop.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/ButtonEffect.h"
#include "kit/LeftArrowEffect.h"
#include "kit/ToolButton.h"
#include "levels/laptop/s1_drag.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/HashTween.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

using eng::Ease;
using eng::Vec3;
using std::to_string;

ENG_REFLECT(s1_Laptop) {
  r.field("btnCheck", &s1_Laptop::btnCheck);
  r.field("splashCount", &s1_Laptop::splashCount);
  r.field("Laptop", &s1_Laptop::Laptop);
  r.field("Tablet", &s1_Laptop::Tablet);
  r.method("gridBtn", &s1_Laptop::gridBtn);
  r.method("tapBtn", &s1_Laptop::tapBtn);
  r.method("dragTool", &s1_Laptop::dragTool);
  r.method("bottle", &s1_Laptop::bottle);
  r.method("playPar", &s1_Laptop::playPar);
  r.method("nextPos", &s1_Laptop::nextPos);
  r.method("handleRotate", &s1_Laptop::handleRotate);
  r.method("bottleOut", &s1_Laptop::bottleOut);
  r.method("rePos", &s1_Laptop::rePos);
  r.method("dragTowel", &s1_Laptop::dragTowel);
  r.method("towelOut", &s1_Laptop::towelOut);
  r.method("blowerOut", &s1_Laptop::blowerOut);
  r.method("gridBtnsOut", &s1_Laptop::gridBtnsOut);
  r.method("shownext", &s1_Laptop::shownext);
  r.method("nextBtn", &s1_Laptop::nextBtn);
  r.method("next", &s1_Laptop::next);
}

namespace {

// Where the tool buttons rest on the right edge, and where they wait off screen.
constexpr float kButtonX = 3.88f;
constexpr float kButtonOutX = 7.f;
constexpr float kButtonY[] = {0.97f, -0.77f, -2.35f};
// Where a tool waits for the finger once its button was tapped, and where used tools leave to.
constexpr Vec3 kToolWait{-3.87f, -0.3f, 1.f};
constexpr Vec3 kBlowerWait{-2.73f, -0.3f, 1.f};
constexpr Vec3 kToolGone{-8.f, -0.82f, 1.f};
// The bottle's second spray spot.
constexpr Vec3 kSecondSpray{0.f, -0.82f, 1.f};
constexpr Vec3 kTriggerSqueezed{0.f, 0.f, -30.f};
constexpr Vec3 kSplashSize{0.4f, 0.4f, 1.f};
constexpr Vec3 kNextRest{3.5f, -1.6f, 1.f};

Vec3 buttonAt(float x, int num) { return {x, kButtonY[num - 1], 1.f}; }

}  // namespace

std::vector<kit::NameNeed> s1_Laptop::sceneNeeds() {
  using namespace kit;
  std::vector<NameNeed> needs = {
      object("s1_Laptop").carrying("s1_Laptop"),
      object("bg").carrying("SpriteRenderer"),
      numbered("btn", 1, 2).carrying("ToolButton"),
      object("btn3").carrying("ToolButton").onlyFor("tablet"),
      numbered("hit", 1, 2).carrying("ParticleSystem"),
      object("hit3").carrying("ParticleSystem").onlyFor("tablet"),
      numbered("item", 1, 2).carrying("SpriteRenderer"),
      object("item3").carrying("SpriteRenderer").onlyFor("tablet"),
      object("handle"),
      object("water").carrying("ParticleSystem"),
      numbered("splash", 1, 2).carrying("SpriteRenderer"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      object("stars").carrying("ParticleSystem").carrying("AudioSource"),
      object("next").carrying("LeftArrowEffect").carrying("ToolButton"),
      someComponent("SoundManager"),
  };
  // The drags are handed out at run time, so the scene holds none for the checker to find.
  for (NameNeed& n : s1_drag::sceneNeeds()) needs.push_back(std::move(n));
  return needs;
}

bool s1_Laptop::laptop() const { return GameManager::Instance().selectionCheck == 1; }

void s1_Laptop::start() {
  eng::Engine& e = engine();
  screens::setGameAspect(e);
  GameManager::Instance().towel = false;
  const bool isLaptop = laptop();
  if (auto* bg = game::needComponent<eng::SpriteRenderer>(e, "bg"))
    bg->setSprite(isLaptop ? "s1_Laptop/bg1" : "s1_Laptop/bg2");
  if (Laptop) Laptop->setActive(isLaptop);
  if (Tablet) Tablet->setActive(!isLaptop);

  // The last button to arrive offers the first tool.
  const int buttons = isLaptop ? 2 : 3;
  for (int n = 1; n <= buttons; ++n) {
    eng::GameObject* btn = game::need(e, "btn" + to_string(n));
    if (!btn) continue;
    eng::Tween& t = e.tweens()
                        .moveLocal(*btn, buttonAt(kButtonX, n), 0.7f)
                        .setDelay(0.1f + 0.2f * static_cast<float>(n - 1))
                        .setEase(Ease::OutElastic);
    if (n == buttons) t.onComplete(this, &s1_Laptop::gridBtn);
  }
  if (MobAdsNetwork* ads = screens::adManager()) ads->ShowBanner();
}

void s1_Laptop::update() { screens::keepLandscape(engine()); }

void s1_Laptop::gridBtn() {
  btnCheck += 1;
  if (eng::GameObject* btn = game::need(engine(), "btn" + to_string(btnCheck))) {
    if (auto* tb = btn->getComponent<ToolButton>()) tb->setEnabled(true);
    btn->addComponent<ButtonEffect>();
  }
  if (btnCheck == 2) GameManager::Instance().towel = true;
}

void s1_Laptop::tapBtn(int num) {
  eng::Engine& e = engine();
  if (eng::GameObject* btn = game::need(e, "btn" + to_string(num))) {
    if (auto* tb = btn->getComponent<ToolButton>()) tb->setEnabled(false);
    e.hashTweens().stop(*btn);
  }
  if (auto* hit = game::needComponent<eng::ParticleSystem>(e, "hit" + to_string(num))) hit->play();
  if (eng::GameObject* item = game::need(e, "item" + to_string(num)))
    e.tweens()
        .moveLocal(*item, num == 3 ? kBlowerWait : kToolWait, 0.7f)
        .setDelay(0.3f)
        .setEase(Ease::OutElastic)
        .onComplete(this, &s1_Laptop::dragTool);
}

void s1_Laptop::makeDraggable(eng::GameObject& tool) {
  tool.addComponent<s1_drag>();
  engine().tweens().scale(tool, {0.9f, 0.9f, 1.f}, 0.5f).setDelay(0.1f).setLoops(-1, eng::LoopType::Restart);
}

void s1_Laptop::dragTool() {
  if (eng::GameObject* item = game::need(engine(), "item" + to_string(btnCheck))) makeDraggable(*item);
}

void s1_Laptop::bottle(eng::GameObject&) {
  if (eng::GameObject* handle = game::need(engine(), "handle"))
    engine().tweens().rotate(*handle, kTriggerSqueezed, 0.2f).setEase(Ease::Linear).onComplete(this, &s1_Laptop::playPar);
}

void s1_Laptop::playPar() {
  eng::Engine& e = engine();
  splashCount += 1;
  if (auto* water = game::needComponent<eng::ParticleSystem>(e, "water")) water->play();
  if (SoundManager::instance) SoundManager::instance->PlayEffect(SoundManager::instance->spraySound);
  eng::GameObject* splash = game::need(e, "splash" + to_string(splashCount));
  if (!splash) return;
  e.tweens()
      .scale(*splash, kSplashSize, 0.5f)
      .setDelay(0.3f)
      .setEase(Ease::OutElastic)
      .onComplete(this, splashCount < 2 ? &s1_Laptop::nextPos : &s1_Laptop::bottleOut);
}

void s1_Laptop::nextPos() {
  eng::Engine& e = engine();
  TaskFeedback::withoutCheerUp(e);
  if (eng::GameObject* handle = game::need(e, "handle")) handle->transform.setLocalEulerAngles({0.f, 0.f, 0.f});
  if (eng::GameObject* item = game::need(e, "item1"))
    e.tweens().moveLocal(*item, kSecondSpray, 0.7f).setEase(Ease::Linear).onComplete(this, &s1_Laptop::handleRotate);
}

void s1_Laptop::handleRotate() {
  if (eng::GameObject* handle = game::need(engine(), "handle"))
    engine().tweens().rotate(*handle, kTriggerSqueezed, 0.2f).setEase(Ease::Linear).onComplete(this, &s1_Laptop::playPar);
}

void s1_Laptop::bottleOut() {
  eng::Engine& e = engine();
  TaskFeedback::withoutCheerUp(e);
  if (eng::GameObject* item = game::need(e, "item1"))
    e.tweens().moveLocal(*item, kToolGone, 0.7f).setEase(Ease::InOutBack).onComplete(this, &s1_Laptop::gridBtn);
}

void s1_Laptop::rePos(eng::GameObject& towel) {
  engine().tweens().moveLocal(towel, kToolWait, 0.7f).setEase(Ease::OutBack).onComplete(this, &s1_Laptop::dragTowel);
}

void s1_Laptop::dragTowel() {
  eng::GameObject* towel = game::need(engine(), "item2");
  if (!towel) return;
  makeDraggable(*towel);
  // The first wipe left the pulse paused wherever it was.
  towel->transform.localScale = {1.f, 1.f, 1.f};
}

void s1_Laptop::towelOut(eng::GameObject& towel) {
  engine().tweens().moveLocal(towel, kToolGone, 0.7f).setEase(Ease::InOutBack).onComplete(
      this, laptop() ? &s1_Laptop::gridBtnsOut : &s1_Laptop::gridBtn);
}

void s1_Laptop::blowerOut(eng::GameObject& blower) {
  engine().tweens().moveLocal(blower, kToolGone, 0.7f).setEase(Ease::InOutBack).onComplete(this, &s1_Laptop::gridBtnsOut);
}

void s1_Laptop::gridBtnsOut() {
  eng::Engine& e = engine();
  const bool isLaptop = laptop();
  const int buttons = isLaptop ? 2 : 3;
  for (int n = 1; n <= buttons; ++n) {
    eng::GameObject* btn = game::need(e, "btn" + to_string(n));
    if (!btn) continue;
    eng::Tween& t = e.tweens()
                        .moveLocal(*btn, buttonAt(kButtonOutX, n), 0.7f)
                        .setDelay(0.1f + 0.2f * static_cast<float>(n - 1))
                        .setEase(isLaptop ? Ease::InOutBack : Ease::OutElastic);
    if (n == buttons) t.onComplete(this, &s1_Laptop::shownext);
  }
}

void s1_Laptop::shownext() {
  eng::Engine& e = engine();
  if (eng::GameObject* stars = game::need(e, "stars")) {
    if (auto* p = stars->getComponent<eng::ParticleSystem>()) p->play();
    if (auto* a = stars->getComponent<eng::AudioSource>()) a->play();
  }
  if (eng::GameObject* next = game::need(e, "next"))
    e.tweens().moveLocal(*next, kNextRest, 0.7f).setEase(Ease::OutElastic).onComplete(this, &s1_Laptop::nextBtn);
}

void s1_Laptop::nextBtn() {
  if (auto* nudge = game::needComponent<LeftArrowEffect>(engine(), "next")) nudge->setEnabled(true);
}

void s1_Laptop::next() {
  LoadingScreen::handOff(engine(), laptop() ? scenes::kScreen : scenes::kBattery);
}
