// STUB: replaced by the particles work.
#include "platform/Particles.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace eng {
ENG_REFLECT(ParticleSystem) {
  r.field("preset", &ParticleSystem::preset);
  r.field("playOnAwake", &ParticleSystem::playOnAwake);
  r.field("seed", &ParticleSystem::seed);
  r.field("sortingOrder", &ParticleSystem::sortingOrder);
  r.field("tint", &ParticleSystem::tint);
  r.field("scale", &ParticleSystem::scale);
}
void ParticleSystem::awake() { if (playOnAwake) play(); }
void ParticleSystem::update() {}
void ParticleSystem::play() { emitting_ = true; }
void ParticleSystem::stop() { emitting_ = false; }
void ParticleSystem::clear() { particles_.clear(); }
bool ParticleSystem::isPlaying() const { return emitting_ || !particles_.empty(); }
std::string ParticleSystem::texture() const { return "ui/particle_dot"; }
void ParticleSystem::spawn() {}
}  // namespace eng
