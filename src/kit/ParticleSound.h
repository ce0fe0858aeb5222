#pragma once
// Gives a particle effect its sound: the audio source on the same object plays while the particle
// system emits, and stops with it (a blower's air, a steady hiss). A one-shot effect's clip plays once
// each time the effect starts.
#include "platform/Component.h"

class ParticleSound : public eng::Component {
  ENG_COMPONENT(ParticleSound)
 public:
  void update() override;
  void onDisable() override;

 private:
  bool emitting_ = false;
};
