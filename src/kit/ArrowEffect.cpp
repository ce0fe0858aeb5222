/*
 * Sets one endless ping-pong tween going at start, which does all the work; no code here runs per
 * frame.
 */
#include "kit/ArrowEffect.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

using std::string;

ENG_REFLECT(ArrowEffect) {}

void ArrowEffect::start() {
  engine().hashTweens().scaleTo(gameObject(), {{"x", 0.98f}, {"speed", 0.1f}, {"easeType", string("linear")},
                                               {"loopType", string("pingPong")}});
}
