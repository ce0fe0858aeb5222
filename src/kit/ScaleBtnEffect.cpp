/*
 * Leaves the pulse to one endless scale tween; z is not named in it, so only width and height are
 * given targets.
 */
#include "kit/ScaleBtnEffect.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

using std::string;

ENG_REFLECT(ScaleBtnEffect) {}

void ScaleBtnEffect::start() {
  engine().hashTweens().scaleTo(gameObject(), {{"x", 1.1f}, {"y", 1.1f}, {"time", 0.5f},
                                               {"easetype", string("easeOutElastic")}, {"loopType", string("pingPong")}});
}
