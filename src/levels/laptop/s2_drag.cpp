/*
 * Ends a drag by position alone: while carried, the screwdriver is tested against the zone of the
 * screw that is due, and the other parts against the battery bay. A hit removes this component, so
 * the same drag cannot drop the part twice, and then calls s2_Battery, which carries the scene on.
 */
#include "levels/laptop/s2_drag.h"

#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s2_Battery.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(s2_drag) { r.base<kit::DragBase>(); }

namespace {

constexpr Vec3 kBatteryInBay{-0.18f, 0.49f, 0.f};
constexpr Vec3 kLidOnBay{-0.19f, 1.f, 0.f};
constexpr int kBatteryOrder = 6, kLidOrder = 7;

}  // namespace

eng::GameObject* s2_drag::hint() const {
  if (&gameObject() == driver) return hints[GameManager::Instance().towel ? 1 : 2];
  return hints[3];  // the bay, for the new battery and the lid
}

void s2_drag::onDragFrame() {
  const Vec3 p = transform().position();
  if (&gameObject() == driver) {
    if (s2_Battery::dueScrew().holds(p)) {
      eng::GameObject& tool = gameObject();
      // Tool and hint are fetched before the component is removed, because the controller is given
      // both afterwards.
      eng::GameObject* h = hint();
      removeWithCollider();
      TaskFeedback::click(engine());
      controller->driverOnScrew(tool, h);
    }
  } else if (s2_Battery::kBay.holds(p)) {
    dropInBay(&gameObject() == battery);
  }
}

void s2_drag::dropInBay(bool isBattery) {
  eng::Engine& e = engine();
  eng::GameObject& part = gameObject();
  removeWithCollider();
  // A tween left on the part could overwrite the scale and position set next.
  e.tweens().kill(part);
  part.transform.localScale = {1.f, 1.f, 1.f};
  part.transform.localPosition = isBattery ? kBatteryInBay : kLidOnBay;
  if (auto* s = ownSprite()) s->sortingOrder = isBattery ? kBatteryOrder : kLidOrder;
  if (isBattery) {
    TaskFeedback::cheerUp(e);
    burst->play();
  } else {
    TaskFeedback::click(e);
  }
  kit::showWhite(hints[3], 0.f);
  if (isBattery) controller->showLid();
  else controller->showScrews();
}
