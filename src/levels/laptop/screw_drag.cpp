/*
 * Tests the carried screwdriver against the due screw's area and, once inside, ends the drag and
 * hands tool and hint to s2_Battery.
 */
#include "levels/laptop/screw_drag.h"

#include "core/GameManager.h"
#include "levels/laptop/s2_Battery.h"
#include "platform/Fields.h"

ENG_REFLECT(screw_drag) { r.base<kit::DragBase>(); }

eng::GameObject* screw_drag::hint() const { return hints[GameManager::Instance().towel ? 1 : 2]; }

void screw_drag::onDragFrame() {
  if (!s2_Battery::dueScrew().holds(transform().position())) return;
  eng::GameObject& driver = gameObject();
  eng::GameObject* h = hint();
  removeWithCollider();
  controller->driverOnScrew(driver, h);
}
