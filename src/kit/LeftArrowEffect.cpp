/*
 * Starts one ping-pong tween and keeps no state of its own.
 */
#include "kit/LeftArrowEffect.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

ENG_REFLECT(LeftArrowEffect) {}

void LeftArrowEffect::start() {
  // The target is fixed here, from the world position at start: x = 2 swings between 2 and 2.2.
  const eng::Vec3 p = transform().position();
  engine().hashTweens().moveTo(gameObject(), {{"position", eng::Vec3(p.x + 0.2f, p.y, 0.f)},
                                              {"time", 0.5f},
                                              {"easeType", std::string("easeOutSine")},
                                              {"loopType", std::string("pingPong")}});
}
