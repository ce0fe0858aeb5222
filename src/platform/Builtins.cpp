/*
 * Adds the built-in component types to the given registry, one call per type; a new built-in type
 * needs its own line here.
 */
#include "platform/Builtins.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace eng {

void registerBuiltins(ComponentRegistry& r) {
  r.add<SpriteRenderer>();
  r.add<BoxCollider>();
  r.add<RigidBody>();
  r.add<AudioSource>();
  r.add<ParticleSystem>();
  r.add<Slider>();
  r.add<Text>();
  r.add<RawImage>();
  r.add<Animator>();
}

}  // namespace eng
