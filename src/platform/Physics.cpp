// STUB: replaced by the physics work.
#include "platform/Physics.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace eng {
ENG_REFLECT(BoxCollider) {
  r.field("size", &BoxCollider::size);
  r.field("center", &BoxCollider::center);
  r.field("isTrigger", &BoxCollider::isTrigger);
}
ENG_REFLECT(RigidBody) {
  r.field("isKinematic", &RigidBody::isKinematic);
  r.field("gravityScale", &RigidBody::gravityScale);
}
void BoxCollider::awake() {}
std::array<Vec2, 4> BoxCollider::worldQuad() const { return {}; }
float BoxCollider::nearDepth() const { return 0; }
bool BoxCollider::containsPoint(Vec2) const { return false; }
void Physics::fixedStep() {}
std::vector<RayHit> Physics::raycastAll(Vec2) const { return {}; }
void Physics::forgetDestroyed() {}
bool Physics::overlaps(const std::array<Vec2, 4>&, const std::array<Vec2, 4>&) { return false; }
}  // namespace eng
