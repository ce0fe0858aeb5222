/*
 * Runs an endless sequence from start that hides the sprite, waits, shows it and waits again.
 */
#include "kit/BlinkEffect.h"

#include "core/Random.h"
#include "kit/DragBase.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

ENG_REFLECT(BlinkEffect) {
  r.field("time", &BlinkEffect::time);
  r.method("blinkEffect", &BlinkEffect::blinkEffect);
}

void BlinkEffect::start() { startSequence(blinkEffect()); }

eng::Sequence BlinkEffect::blinkEffect() {
  for (;;) {
    kit::showWhite(gameObject(), 0.f);
    // Drawn anew for each half, so dark and lit spells differ in length. Any value set through the
    // reflected field is overwritten here before the first wait.
    time = game::randomUnit();
    co_await eng::wait(time);
    kit::showWhite(gameObject(), 1.f);
    time = game::randomUnit();
    co_await eng::wait(time);
  }
}
