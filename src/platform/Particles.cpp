#include "platform/Particles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace eng {

template <>
struct FieldTraits<ParticleLoop> {
  static void read(ParticleLoop& out, const nlohmann::json& j, FieldReader&) {
    if (!j.is_boolean()) fieldError("expected true or false");
    out = j.get<bool>() ? ParticleLoop::On : ParticleLoop::Off;
  }
};

ENG_REFLECT(ParticleSystem) {
  r.field("preset", &ParticleSystem::preset);
  r.field("playOnAwake", &ParticleSystem::playOnAwake);
  r.field("seed", &ParticleSystem::seed);
  r.field("sortingOrder", &ParticleSystem::sortingOrder);
  r.field("tint", &ParticleSystem::tint);
  r.field("scale", &ParticleSystem::scale);
  r.field("loop", &ParticleSystem::loop);
}

namespace {

constexpr Color rgb(unsigned hex, float alpha = 1.f) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
          static_cast<float>(hex & 0xff) / 255.f, alpha};
}

enum class Aim { Radial, Up, LocalX, LocalDown };

struct Preset {
  std::string_view name;
  const char* texture;
  bool loop;
  float duration;  // seconds a one-shot emits (and reports emitting), its burst included
  int burst;       // particles at play()
  float rate;      // particles per second while emitting
  float lifeMin, lifeMax;
  float speedMin, speedMax;
  Aim aim;
  float spread;   // half-angle of the cone around the aim, degrees
  float gravity;  // world units / s^2 downwards; negative rises
  float drag;     // share of the velocity lost per second (exponential)
  float sizeMin, sizeMax;
  float endSize;  // size at the end of life, times the start size
  float spinMax;  // degrees per second either way
  float area;     // radius of the emission disc
  float fadeIn, fadeOut;  // shares of the life spent fading in and out
  bool alongVelocity;     // drops point where they fly
  std::array<Color, 5> palette;
  float mist = 0;  // share of particles that are mist: larger, slower, fainter, a little longer-lived
};

// Colours from the art palette, so the effects belong to the same picture as the sprites.
const Preset kPresets[] = {
    // Confetti over the part just done: fast enough to open into a ring around it, not a clump.
    {"burst", "ui/particle_dot", false, 0.2f, 30, 0.f, 0.55f, 0.95f, 3.2f, 5.4f, Aim::Radial, 180.f, 2.f, 2.8f,
     0.2f, 0.34f, 0.4f, 0.f, 0.1f, 0.f, 0.35f, false,
     {rgb(0xFFB703), rgb(0xFB8500), rgb(0xE63946), rgb(0x52B788), rgb(0x219EBC)}},
    // The star image is already yellow: its tints stay near white.
    // A fan of stars rising round the repaired device, from a wide base.
    {"stars", "ui/star", false, 0.25f, 12, 40.f, 1.0f, 1.25f, 3.0f, 5.0f, Aim::Up, 68.f, 7.f, 0.4f, 0.2f, 0.34f,
     0.55f, 320.f, 0.6f, 0.05f, 0.3f, false,
     {rgb(0xFFFFFF), rgb(0xFFFFFF), rgb(0xFFF3C4), rgb(0xFFE8A3), rgb(0xFFFFFF)}},
    // Fine droplets and a mist, all in the cleaner's pale blue (the scene's tint can change the liquid).
    {"spray", "ui/particle_dot", false, 0.45f, 6, 150.f, 0.3f, 0.55f, 3.2f, 5.0f, Aim::LocalX, 9.f, 2.f, 1.6f,
     0.05f, 0.09f, 1.4f, 0.f, 0.03f, 0.05f, 0.45f, false,
     {rgb(0x8ECAE6), rgb(0xA5D6EC), rgb(0x8ECAE6), rgb(0xB8E0F2), rgb(0x9AD0E9)}, 0.35f},
    // Moving air: quick faint white puffs that widen as they go (a blower, a fan).
    {"air", "ui/particle_smoke", true, 0.f, 0, 40.f, 0.25f, 0.4f, 3.5f, 5.0f, Aim::LocalX, 8.f, 0.f, 2.5f,
     0.12f, 0.2f, 3.f, 90.f, 0.05f, 0.15f, 0.5f, false,
     {rgb(0xFFFFFF, 0.35f), rgb(0xF1FAEE, 0.3f), rgb(0xFFFFFF, 0.25f), rgb(0xDCE6EC, 0.3f), rgb(0xFFFFFF, 0.3f)}},
    {"sparks", "ui/particle_spark", true, 0.f, 0, 50.f, 0.15f, 0.35f, 1.8f, 4.5f, Aim::Up, 80.f, 5.f, 0.5f, 0.16f,
     0.3f, 0.3f, 600.f, 0.04f, 0.f, 0.4f, false,
     {rgb(0xFFD166), rgb(0xFFB703), rgb(0xFB8500), rgb(0xFFFFFF), rgb(0xFFB703)}},
    {"smoke", "ui/particle_smoke", true, 0.f, 0, 9.f, 1.3f, 1.9f, 0.5f, 0.9f, Aim::Up, 25.f, -0.35f, 0.6f, 0.45f,
     0.65f, 2.f, 40.f, 0.15f, 0.2f, 0.6f, false,
     {rgb(0xADB5BD, 0.7f), rgb(0x8D949A, 0.65f), rgb(0xCED4DA, 0.7f), rgb(0x6C757D, 0.6f), rgb(0xADB5BD, 0.7f)}},
    {"glue", "ui/particle_drop", true, 0.f, 0, 8.f, 0.9f, 1.3f, 0.3f, 0.6f, Aim::LocalDown, 10.f, 1.6f, 2.2f,
     0.14f, 0.22f, 1.f, 0.f, 0.02f, 0.05f, 0.3f, true,
     {rgb(0xFFF3C4), rgb(0xFFE8A3), rgb(0xF1FAEE), rgb(0xFFFFFF), rgb(0xFFF3C4)}},
};

const Preset* findPreset(std::string_view name) {
  for (const Preset& p : kPresets)
    if (p.name == name) return &p;
  return nullptr;
}

const Preset& presetOf(std::string_view name) {
  const Preset* p = findPreset(name);
  return p ? *p : kPresets[0];
}

Vec2 rotated(Vec2 v, float degrees) {
  const float a = glm::radians(degrees);
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ParticleSystem::awake() {
  if (!findPreset(preset))
    engine().log().warning("object \"" + gameObject().name + "\": unknown particle preset \"" + preset +
                           "\", drawing \"burst\"");
  if (playOnAwake) play();
}

bool ParticleSystem::looping() const {
  if (loop != ParticleLoop::Preset) return loop == ParticleLoop::On;
  return presetOf(preset).loop;
}

std::string ParticleSystem::texture() const { return presetOf(preset).texture; }

float ParticleSystem::random() {
  // xorshift32: small, fast and the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777216.f;
}

float ParticleSystem::random(float lo, float hi) { return lo + (hi - lo) * random(); }

void ParticleSystem::play() {
  if (!seeded_) {
    rng_ = seed ? seed : 0x9E3779B9u;
    seeded_ = true;
  }
  const Preset& p = presetOf(preset);
  if (looping() && emitting_) return;  // already running: a second play changes nothing
  emitting_ = true;
  emitClock_ = 0;
  emitted_ = 0;
  for (int i = 0; i < p.burst; ++i) spawn();
  if (!looping() && p.duration <= 0) emitting_ = false;
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::isPlaying() const { return emitting_ || !particles_.empty(); }

void ParticleSystem::spawn() {
  if (particles_.size() >= kMaxParticles) return;
  const Preset& p = presetOf(preset);
  const Transform& t = transform();
  Particle q;
  const float r = p.area * scale * std::sqrt(random());
  const Vec2 offset = rotated({r, 0.f}, random(0.f, 360.f));
  q.position = t.position() + Vec3(offset, 0.f);

  Vec2 aim{0.f, 1.f};
  switch (p.aim) {
    case Aim::Radial: aim = rotated({1.f, 0.f}, random(0.f, 360.f)); break;
    case Aim::Up: aim = {0.f, 1.f}; break;
    // The emitter's own axis carried through its world rotation and projected on the screen plane.
    case Aim::LocalX: aim = Vec2(t.rotation() * Vec3(1.f, 0.f, 0.f)); break;
    case Aim::LocalDown: aim = Vec2(t.rotation() * Vec3(0.f, -1.f, 0.f)); break;
  }
  if (p.aim != Aim::Radial) aim = rotated(aim, random(-p.spread, p.spread));
  q.velocity = Vec3(aim * random(p.speedMin, p.speedMax) * scale, 0.f);
  q.life = random(p.lifeMin, p.lifeMax);
  q.startSize = q.size = random(p.sizeMin, p.sizeMax) * scale;
  q.spin = random(-p.spinMax, p.spinMax);
  q.angle = random(0.f, 360.f);
  const auto pick = std::min<std::size_t>(static_cast<std::size_t>(random() * p.palette.size()), p.palette.size() - 1);
  q.baseColor = p.palette[pick] * tint;
  if (p.mist > 0 && random() < p.mist) {
    q.startSize = q.size = q.startSize * 3.5f;
    q.velocity *= 0.45f;
    q.life *= 1.3f;
    q.baseColor.a *= 0.4f;
  }
  q.color = q.baseColor;
  q.color.a = p.fadeIn > 0 ? 0.f : q.baseColor.a;
  if (p.alongVelocity) q.angle = glm::degrees(std::atan2(-q.velocity.y, -q.velocity.x)) - 90.f;
  particles_.push_back(q);
}

void ParticleSystem::update() {
  const float dt = engine().time().deltaTime;
  if (dt <= 0) return;
  const Preset& p = presetOf(preset);
  const float drag = std::exp(-p.drag * dt);
  for (Particle& q : particles_) {
    q.age += dt;
    q.velocity.y -= p.gravity * scale * dt;
    q.velocity *= drag;
    q.position += q.velocity * dt;
    q.angle += q.spin * dt;
    if (p.alongVelocity && glm::length(Vec2(q.velocity)) > 1e-4f)
      q.angle = glm::degrees(std::atan2(-q.velocity.y, -q.velocity.x)) - 90.f;
    const float life = std::clamp(q.age / q.life, 0.f, 1.f);
    q.size = q.startSize * (1.f + (p.endSize - 1.f) * life);
    float fade = 1.f;
    if (p.fadeIn > 0 && life < p.fadeIn) fade = life / p.fadeIn;
    if (p.fadeOut > 0 && life > 1.f - p.fadeOut) fade = std::min(fade, (1.f - life) / p.fadeOut);
    q.color = q.baseColor;
    q.color.a *= fade;
  }
  std::erase_if(particles_, [](const Particle& q) { return q.age >= q.life; });

  if (!emitting_) return;
  float span = dt;
  if (!looping()) {
    span = std::min(dt, std::max(0.f, p.duration - emitClock_));
    if (emitClock_ + dt >= p.duration) emitting_ = false;
  }
  emitClock_ += dt;
  emitted_ += p.rate * span;
  while (emitted_ >= 1.f) {
    emitted_ -= 1.f;
    spawn();
  }
}

}  // namespace eng
