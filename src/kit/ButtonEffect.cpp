/*
 * Tilts the object once at start, then leaves the swinging to an endless hash tween.
 */
#include "kit/ButtonEffect.h"

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"

ENG_REFLECT(ButtonEffect) {}

void ButtonEffect::start() {
  // Relative to the current rotation, about the object's own z.
  transform().localRotation = transform().localRotation * eng::quatFromEuler({0.f, 0.f, 5.f});
  // For a button that stood upright the swing covers 10 degrees, from 5 to -5, so each way takes
  // about 0.22 s.
  engine().hashTweens().rotateTo(gameObject(), {{"z", -5.f},
                                                {"speed", 45.f},
                                                {"easeType", std::string("linear")},
                                                {"loopType", std::string("pingPong")}});
}
