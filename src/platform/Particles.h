#pragma once
// A small CPU particle emitter with presets: "burst", "stars", "spray", "air", "sparks", "smoke", "glue".
// Particles live in world space: moving the emitter leaves the ones already out where they are.
// Randomness is seeded, so headless runs repeat exactly.
//
//   burst   one-shot radial pop of coloured dots (about 1 s; emitting for its first 0.2 s)
//   stars   one-shot fountain of stars that rise and fall (about 1.5 s)
//   spray   one-shot cone of fine droplets and mist (0.45 s of emission) along the object's local +x axis
//   air     a stream of faint widening puffs along the local +x axis (loop it for a steady stream)
//   sparks  looping short bright sparks
//   smoke   looping soft grey puffs that rise and grow
//   glue    looping slow blobs along the object's local -y axis (down from a nozzle)
// "loop" in a scene file (true / false) overrides the preset's own choice.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DrawHandle.h"
#include "platform/Math.h"

namespace eng {

struct Particle {
  Vec3 position;  // world
  Vec3 velocity;  // world units per second
  float age = 0, life = 1;
  float size = 0.1f;  // current edge length in world units
  float startSize = 0.1f;
  float spin = 0, angle = 0;  // degrees per second, degrees about z
  Color color = kWhite;       // current colour, fades with age
  Color baseColor = kWhite;
};

enum class ParticleLoop { Preset, Off, On };

class ParticleSystem final : public Component {
  ENG_COMPONENT(ParticleSystem)
 public:
  std::string preset = "burst";
  bool playOnAwake = false;
  std::uint32_t seed = 1;
  int sortingOrder = 50;
  Color tint = kWhite;  // multiplies the preset's colours
  float scale = 1;      // multiplies sizes, speeds and the emission area
  ParticleLoop loop = ParticleLoop::Preset;
  mutable DrawHandle drawn;  // the back end's, kept for the preset's name

  void awake() override;
  void update() override;

  // One-shot presets start over; looping ones emit until stop().
  void play();
  void stop();  // stops emitting; live particles fade out
  void clear();
  // Emitting, or live particles remain.
  bool isPlaying() const;
  // In its emission cycle: a loop until stop(), a one-shot for its preset's emission time.
  bool isEmitting() const { return emitting_; }
  bool looping() const;
  const std::vector<Particle>& particles() const { return particles_; }
  // Texture resource path of the preset's particles.
  std::string texture() const;

  static constexpr std::size_t kMaxParticles = 256;

 private:
  void spawn();
  float random();                  // [0, 1)
  float random(float lo, float hi);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool seeded_ = false;
  float emitClock_ = 0, emitted_ = 0;
  std::uint32_t rng_ = 1;
};

}  // namespace eng
