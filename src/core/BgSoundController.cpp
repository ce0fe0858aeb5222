#include "core/BgSoundController.h"

#include "platform/Engine.h"

ENG_REFLECT(BgSoundController) {}

void BgSoundController::awake() {
  if (instance && instance != this) {
    engine().destroyAtEndOfFrame(gameObject());
    return;
  }
  instance = this;
  engine().keepAcrossLoads(gameObject());
}

void BgSoundController::onDestroy() {
  if (instance == this) instance = nullptr;
}
