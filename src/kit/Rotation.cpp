/*
 * Tilts the object once, then leaves a single unlooped turn to the hash tweens.
 */
#include "kit/Rotation.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

using std::string;

ENG_REFLECT(Rotation) {}

void Rotation::start() {
  transform().localRotation = transform().localRotation * eng::quatFromEuler({0.f, 0.f, 5.f});
  // 15000 degrees at 20 a second last about 750 seconds.
  engine().hashTweens().rotateTo(gameObject(), {{"z", -15000.f}, {"speed", 20.f}, {"easeType", string("linear")}});
}
