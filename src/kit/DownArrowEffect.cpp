/*
 * Reads the object's world position once at start and sets an endless tween from it.
 */
#include "kit/DownArrowEffect.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

using std::string;

ENG_REFLECT(DownArrowEffect) {}

void DownArrowEffect::start() {
  const eng::Vec3 p = transform().position();
  // A start at y 1.5 gives a lower end of 1.3, reached in 0.5 s. The target's z is 0 whatever the
  // object's depth.
  engine().hashTweens().moveTo(gameObject(), {{"position", eng::Vec3(p.x, p.y - 0.2f, 0.f)},
                                              {"easeType", string("easeOutSine")}, {"time", 0.5f},
                                              {"loopType", string("pingPong")}});
}
