/*
 * Drives the audio sources of named scene objects from one component that makes its own object on
 * first access.
 */
#include "core/SoundController.h"

#include "core/SceneLookup.h"
#include "platform/Audio.h"
#include "platform/Engine.h"

ENG_REFLECT(SoundController) {}

SoundController& SoundController::Inst(eng::Engine& engine) {
  // An instance that belongs to another engine is replaced, not reused, since its lookups would
  // search that engine's objects. The old one's onDestroy then leaves the new pointer alone.
  if (!instance_ || &instance_->engine() != &engine) {
    eng::GameObject& o = engine.createObject("SoundController");
    engine.keepAcrossLoads(o);
    instance_ = &o.addComponent<SoundController>();
  }
  return *instance_;
}

void SoundController::SoundPlaying(std::string_view SName) {
  if (auto* s = game::needComponent<eng::AudioSource>(engine(), SName))
    if (!s->isPlaying()) s->play();
}

void SoundController::SoundStop(std::string_view SName) {
  if (auto* s = game::needComponent<eng::AudioSource>(engine(), SName))
    if (s->isPlaying()) s->stop();
}

void SoundController::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
