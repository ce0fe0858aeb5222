#include "core/TaskFeedback.h"

#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "platform/Particles.h"

void TaskFeedback::taskParticles(eng::Engine& e) {
  if (auto* p = game::needComponent<eng::ParticleSystem>(e, "task")) p->play();
}

void TaskFeedback::taskSound(eng::Engine& e) {
  if (auto* s = game::needComponent<eng::AudioSource>(e, "task")) s->play();
}

void TaskFeedback::cheerUp(eng::Engine& e) {
  if (!SoundManager::instance) return game::reportMissing(e, "a SoundManager");
  SoundManager::instance->PlayRandom(SoundManager::instance->arrayOfCheerUps);
}

void TaskFeedback::click(eng::Engine& e) {
  if (!SoundManager::instance) return game::reportMissing(e, "a SoundManager");
  SoundManager::instance->PlayRandom(SoundManager::instance->arrayRandomSounds);
}

void TaskFeedback::full(eng::Engine& e) {
  taskParticles(e);
  taskSound(e);
  cheerUp(e);
}

void TaskFeedback::brief(eng::Engine& e) {
  taskParticles(e);
  cheerUp(e);
}

void TaskFeedback::withoutCheerUp(eng::Engine& e) {
  taskParticles(e);
  taskSound(e);
}

void TaskFeedback::particlesAlone(eng::Engine& e) { taskParticles(e); }

void TaskFeedback::cheerUpAlone(eng::Engine& e) { cheerUp(e); }
