/*
 * Plays the closing effects of a repair and brings in the arrow to the next scene. The arrow's
 * nudge and the caller's callback both hang on the end of its slide.
 */
#include "kit/SceneEnd.h"

#include <utility>

#include "core/SceneList.h"
#include "core/SceneLookup.h"
#include "core/Settings.h"
#include "kit/Controls.h"
#include "kit/PingPongEffect.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Particles.h"

namespace kit {

namespace {
constexpr float kNextSlide = 0.7f;

void nudgeNext(eng::Engine& e) {
  if (auto* nudge = game::needComponent<PingPongEffect>(e, "next")) nudge->setEnabled(true);
}
}  // namespace

void playStars(eng::Engine& e) {
  // Without the stars, burst and sound are skipped, but the level's pulse below still comes.
  if (eng::GameObject* stars = game::need(e, "stars")) {
    if (auto* p = stars->getComponent<eng::ParticleSystem>()) p->play();
    if (auto* a = stars->getComponent<eng::AudioSource>()) a->play();
  }
  // The last scene of a level: a longer pulse than a task's.
  if (scenes::endsALevel(e.sceneIndex())) Settings::vibrate(e, Settings::kLevelPulseMs);
}

void bringNext(Steps& steps, NextArrival how, std::function<void()> arrived) {
  eng::Engine& e = steps.owner().engine();
  setButton(e, "next", true);
  // With a delay of 0.5 the arrow arrives after 1.2 s. If "next" is missing, `arrived` never runs.
  steps.moveLocal("next", how.rest, kNextSlide).delay(how.delay).ease(eng::Ease::OutElastic)
      .then([&e, arrived = std::move(arrived)] {
        nudgeNext(e);
        if (arrived) arrived();
      });
}

}  // namespace kit
