#include "core/TaskFeedback.h"

#include <algorithm>

#include "core/SceneLookup.h"
#include "core/Settings.h"
#include "core/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Particles.h"

namespace {

// The confetti go where the action is: where the finger last worked (the part a tool was dragged onto,
// rubbed or tapped), kept far enough inside the 3:2 view for the burst to show whole. Before any touch
// (the pointer still at the window's corner) they stay where the scene put them.
void overTheAction(eng::Engine& e, eng::GameObject& task) {
  const eng::Vec2 finger = e.input().pointerPosition();
  if (finger == eng::Vec2(0.f)) return;
  const eng::Vec3 at = e.camera().screenToWorld(eng::Vec3(finger, 0.f), e.screen());
  constexpr float kInsideX = 4.1f, kInsideY = 2.6f;
  eng::Vec3 p = task.transform.position();
  p.x = std::clamp(at.x, -kInsideX, kInsideX);
  p.y = std::clamp(at.y, -kInsideY, kInsideY);
  task.transform.setPosition(p);
}

// Every form tells the hand too: a short pulse of the vibration.
void done(eng::Engine& e) { Settings::vibrate(e, Settings::kTaskPulseMs); }

}  // namespace

void TaskFeedback::taskParticles(eng::Engine& e) {
  auto* p = game::needComponent<eng::ParticleSystem>(e, "task");
  if (!p) return;
  overTheAction(e, p->gameObject());
  p->play();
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
  done(e);
  taskParticles(e);
  taskSound(e);
  cheerUp(e);
}

void TaskFeedback::brief(eng::Engine& e) {
  done(e);
  taskParticles(e);
  cheerUp(e);
}

void TaskFeedback::withoutCheerUp(eng::Engine& e) {
  done(e);
  taskParticles(e);
  taskSound(e);
}

void TaskFeedback::particlesAlone(eng::Engine& e) {
  done(e);
  taskParticles(e);
}

void TaskFeedback::cheerUpAlone(eng::Engine& e) {
  done(e);
  cheerUp(e);
}
