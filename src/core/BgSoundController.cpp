#include "core/BgSoundController.h"

#include "platform/Audio.h"
#include "platform/Engine.h"

ENG_REFLECT(BgSoundController) {}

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

void BgSoundController::onDestroy() {
  if (instance == this) instance = nullptr;
}
