/*
 * Records the rest position at start and sets the pupil afresh from it each frame, so the offset
 * never accumulates.
 */
#include "kit/Eye.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

ENG_REFLECT(Eye) { r.field("lensOriginalPlace", &Eye::lensOriginalPlace); }

void Eye::start() { lensOriginalPlace = transform().localPosition; }

void Eye::update() {
  eng::Engine& e = engine();
  const eng::Vec3 finger = e.camera().screenToWorld(eng::Vec3(e.input().pointerPosition(), 0.f), e.screen());
  const eng::Vec3 local = transform().localPosition;
  eng::Vec3 lean(finger.x - local.x, finger.y - local.y, 0.f - local.z);
  const float len = glm::length(lean);
  // A length of 5 is scaled by 0.02; a zero length skips the division.
  if (len > 0.1f) lean *= 0.1f / len;
  transform().localPosition = lensOriginalPlace + lean;
}
