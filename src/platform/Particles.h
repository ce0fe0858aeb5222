#pragma once
// A small CPU particle emitter with presets: "burst", "stars", "spray", "sparks", "smoke", "glue".
// Randomness is seeded, so headless runs repeat exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

struct Particle {
  Vec3 position;  // world
  Vec3 velocity;
  float age = 0, life = 1;
  float size = 0.1f;
  float spin = 0, angle = 0;
  Color color = kWhite;
};

class ParticleSystem : public Component {
  ENG_COMPONENT(ParticleSystem)
 public:
  std::string preset = "burst";
  bool playOnAwake = false;
  std::uint32_t seed = 1;
  int sortingOrder = 50;
  Color tint = kWhite;  // multiplies the preset's colours
  float scale = 1;      // multiplies sizes, speeds and the emission area

  void awake() override;
  void update() override;

  void play();
  void stop();  // stops emitting; live particles fade out
  void clear();
  // Emitting, or live particles remain.
  bool isPlaying() const;
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Texture resource path of the preset's particles.
  std::string texture() const;

 private:
  void spawn();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitClock_ = 0, emitted_ = 0;
  std::uint32_t rng_ = 1;
};

}  // namespace eng
