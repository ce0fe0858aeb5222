#include "core/BgSoundController.h"

#include "core/SceneList.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

ENG_REFLECT(BgSoundController) { r.field("music", &BgSoundController::music); }

void BgSoundController::awake() {
  if (instance && instance != this) {
    // The copy goes at the end of the frame; its music must not sound over the playing one meanwhile.
    for (auto* src : gameObject().getComponents<eng::AudioSource>()) src->stop();
    engine().destroyAtEndOfFrame(gameObject());
    return;
  }
  instance = this;
  engine().keepAcrossLoads(gameObject());
  // What this object plays is the music, which the player's music switch governs.
  for (auto* src : gameObject().getComponents<eng::AudioSource>()) src->setMusic(true);
}

void BgSoundController::update() {
  // Its first update is in the menu's first frame, which is drawn before the music is read.
  if (instance != this || started_ || music.empty() || ++updates_ < 2) return;
  eng::Engine& e = engine();
  if (e.filesOf(scenes::kMainMenu) != eng::Engine::FilesState::Ready) return;
  started_ = true;
  if (auto* src = gameObject().getComponent<eng::AudioSource>()) {
    src->clip = e.resources().clip(music);
    src->play();
  }
}

void BgSoundController::onDestroy() {
  if (instance == this) instance = nullptr;
}
