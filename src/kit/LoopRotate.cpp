/*
 * Hands an endless rotation to the hash tweens at start.
 */
#include "kit/LoopRotate.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

using std::string;

ENG_REFLECT(LoopRotate) {}

void LoopRotate::start() {
  // From angle 0, one loop takes 24 seconds and, being whole turns, restarts without a jump.
  engine().hashTweens().rotateTo(gameObject(), {{"z", -1080.f}, {"speed", 45.f}, {"easeType", string("linear")},
                                                {"loopType", string("loop")}});
}
