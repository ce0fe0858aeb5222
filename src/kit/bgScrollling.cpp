/*
 * Works the texture offset out from the game clock each frame instead of adding up steps, so no
 * rounding error builds up and components with the same speed agree. start() saves the offset it
 * finds before update() overwrites it, and onDisable() writes it back.
 */
#include "kit/bgScrollling.h"

#include <cmath>
#include <cstdio>

#include "core/SceneLookup.h"
#include "kit/SharedMaterial.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"

ENG_REFLECT(bgScrollling) {
  r.field("speed", &bgScrollling::speed);
  r.field("savedOffset", &bgScrollling::savedOffset);
}

namespace {
// The empty string is static because a reference is returned, which must stay valid when there is
// no renderer.
const std::string& materialOf(const eng::Component& c) {
  static const std::string none;
  const auto* s = c.getComponent<eng::SpriteRenderer>();
  return s ? s->sprite : none;
}

void startParticles(eng::Engine& e, std::string_view name) {
  if (auto* p = game::needComponent<eng::ParticleSystem>(e, name)) {
    p->sortingOrder = 50;
    p->play();
  }
}
}  // namespace

void bgScrollling::start() {
  savedOffset = kit::SharedMaterial::offset(materialOf(*this));
  saved_ = true;
  startParticles(engine(), "collision");
  startParticles(engine(), "partical1");
}

void bgScrollling::update() {
  float x = std::fmod(static_cast<float>(engine().time().time) * speed, 1.f);
  // std::fmod keeps the sign of the time times speed: a speed of -0.25 at 5 s gives -0.25, which
  // becomes 0.75.
  if (x < 0) x += 1.f;
  // A tiny negative remainder plus 1 can round to exactly 1, which wraps to 0.
  if (x >= 1.f) x = 0.f;
  char line[48];
  std::snprintf(line, sizeof line, "X1 :%.7g", static_cast<double>(x));
  engine().log().info(line);
  kit::SharedMaterial::setOffset(materialOf(*this), {x, 0.f});
}

void bgScrollling::onDisable() {
  // Before start() has run savedOffset isn't a value read from the material, so it isn't written
  // back.
  if (saved_) kit::SharedMaterial::setOffset(materialOf(*this), savedOffset);
}

std::vector<kit::NameNeed> bgScrollling::sceneNeeds() {
  return {kit::object("collision").carrying("ParticleSystem"), kit::object("partical1").carrying("ParticleSystem")};
}
