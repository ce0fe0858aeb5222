#include "kit/SceneEnd.h"

#include "core/SceneLookup.h"
#include "kit/LeftArrowEffect.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Particles.h"

namespace kit {

void playStars(eng::Engine& e) {
  if (eng::GameObject* stars = game::need(e, "stars")) {
    if (auto* p = stars->getComponent<eng::ParticleSystem>()) p->play();
    if (auto* a = stars->getComponent<eng::AudioSource>()) a->play();
  }
}

void nudgeNext(eng::Engine& e) {
  if (auto* nudge = game::needComponent<LeftArrowEffect>(e, "next")) nudge->setEnabled(true);
}

}  // namespace kit
