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
}

void BgSoundController::onDestroy() {
  if (instance == this) instance = nullptr;
}
