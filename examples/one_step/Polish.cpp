/*
 * Runs the scene as a chain: start() slides the cloth in, the end of that move calls offerCloth(),
 * and the cloth's drag calls stainGone() to finish.
 */
#include "examples/one_step/Polish.h"

#include "core/TaskFeedback.h"
#include "examples/one_step/polish_drag.h"
#include "kit/SceneEnd.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"

ENG_REFLECT(Polish) {
  r.method("next", &Polish::next);  // the arrow's tool button sends it
}

namespace {
constexpr eng::Vec3 kClothWait{-3.f, -1.5f, 1.f};
constexpr eng::Vec3 kClothGone{-9.f, -1.5f, 1.f};
constexpr eng::Vec3 kPulse{0.9f, 0.9f, 1.f};
}  // namespace

void Polish::start() { steps.moveLocal(cloth, kClothWait, 0.7f).ease(eng::Ease::OutBack).then(&Polish::offerCloth); }

void Polish::offerCloth() { cloth.offer(steps, kPulse); }

// Both moves run on the same steps object; the arrow is brought without waiting for the cloth to
// leave.
void Polish::stainGone() {
  TaskFeedback::full(engine());
  steps.moveLocal(cloth, kClothGone, 0.7f).ease(eng::Ease::InOutBack);
  kit::bringNext(steps);
  kit::playStars(engine());
}

void Polish::next() { engine().log().info("polished"); }
