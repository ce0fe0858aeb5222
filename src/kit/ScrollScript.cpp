#include "kit/ScrollScript.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

ENG_REFLECT(ScrollScript) {
  r.field("speed", &ScrollScript::speed);
  r.field("direction", &ScrollScript::direction);
}

void ScrollScript::update() {
  eng::Transform& t = transform();
  const eng::Vec3 step(speed.x * direction.x, speed.y * direction.y, 0.f);
  // In its own space: along its rotated axes, not scaled.
  t.setPosition(t.position() + t.rotation() * (step * engine().time().deltaTime));
}
