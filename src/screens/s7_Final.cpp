/*
 * Slides the home and replay buttons in, and lets the end of the later slide call Btns for the
 * stars and their sound. Meanwhile update() holds the orientation and steps the loading overlay on
 * each frame. Both ways out follow one pattern: reset the shared GameManager, then hand the target
 * scene to the loading screen.
 */
#include "screens/s7_Final.h"

#include "ads/MobAdsNetwork.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Tween.h"
#include "screens/LoadingOverlay.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenSetup.h"

ENG_REFLECT(s7_Final) {
  r.field("LoadingScene", &s7_Final::LoadingScene);
  r.field("barProgress", &s7_Final::barProgress);
  r.method("Btns", &s7_Final::Btns);
  r.method("home", &s7_Final::home);
  r.method("replay", &s7_Final::replay);
  r.method("rate", &s7_Final::rate);
}

std::vector<kit::NameNeed> s7_Final::sceneNeeds() {
  return {kit::object("home").carrying("ToolButton"), kit::object("replay").carrying("ToolButton"),
          kit::object("stars").carrying("ParticleSystem").carrying("AudioSource"),
          kit::object("bar").carrying("SpriteRenderer")};
}

namespace {
constexpr eng::Vec3 kHomeRest{-2.3f, -1.5f, 1.f};
constexpr eng::Vec3 kReplayRest{2.3f, -1.5f, 1.f};
}  // namespace

void s7_Final::start() {
  eng::Engine& e = engine();
  screens::setGameAspect(e);
  if (MobAdsNetwork* ads = screens::adManager()) ads->ShowBanner();
  // The trophy holds the middle; the two ways on flank it on the stage, one from each side.
  if (eng::GameObject* b = game::need(e, "home"))
    e.tweens().moveLocal(*b, kHomeRest, 0.7f).setDelay(0.1f).setEase(eng::Ease::OutElastic);
  // The callback hangs on replay because it lands last: home is done at 0.1 + 0.7 = 0.8 s, replay
  // at 0.3 + 0.7 = 1.0 s.
  if (eng::GameObject* b = game::need(e, "replay"))
    e.tweens()
        .moveLocal(*b, kReplayRest, 0.7f)
        .setDelay(0.3f)
        .setEase(eng::Ease::OutElastic)
        .onComplete(this, &s7_Final::Btns);
}

void s7_Final::update() {
  screens::keepLandscape(engine());
  // The result, which Select uses to open its back key, is dropped: this screen reads no back key.
  screens::LoadingOverlay::step(engine(), barProgress, LoadingScene);
}

void s7_Final::Btns() {
  eng::Engine& e = engine();
  // Particles and sound sit on one object but are looked up separately, so a missing one does not
  // hold back the other.
  if (auto* p = game::needComponent<eng::ParticleSystem>(e, "stars")) p->play();
  if (auto* a = game::needComponent<eng::AudioSource>(e, "stars")) a->play();
}

void s7_Final::home() {
  GameManager::Instance().resetForFinalScreen();
  LoadingScreen::handOff(engine(), scenes::kMainMenu);
}

void s7_Final::replay() {
  GameManager::Instance().resetForFinalScreen();
  LoadingScreen::handOff(engine(), scenes::kSelection);
}
