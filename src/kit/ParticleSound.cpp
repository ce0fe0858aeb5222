/*
 * Polls the particle system each frame and touches the sound only when emission changes, with
 * `emitting_` holding the last state seen.
 */
#include "kit/ParticleSound.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Particles.h"

ENG_REFLECT(ParticleSound) {}

void ParticleSound::update() {
  const auto* particles = getComponent<eng::ParticleSystem>();
  auto* sound = getComponent<eng::AudioSource>();
  if (!particles || !sound) return;
  const bool emitting = particles->isEmitting();
  if (emitting && !emitting_) sound->play();
  if (!emitting && emitting_ && sound->loop) sound->stop();
  emitting_ = emitting;
}

// Updates stop while disabled, so a looping sound is silenced here; the cleared flag lets it start
// again later.
void ParticleSound::onDisable() {
  if (!emitting_) return;
  emitting_ = false;
  if (auto* sound = getComponent<eng::AudioSource>(); sound && sound->loop) sound->stop();
}
