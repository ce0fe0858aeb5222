/*
 * Starts a single endless tween for both axes, so width and height shrink and grow in step, 0.3 s
 * each way.
 */
#include "kit/Arrw.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

using std::string;

ENG_REFLECT(Arrw) {}

void Arrw::start() {
  engine().hashTweens().scaleTo(gameObject(), {{"x", 0.9f}, {"y", 0.9f}, {"time", 0.3f},
                                               {"easetype", string("easeOutSine")}, {"loopType", string("pingPong")}});
}
