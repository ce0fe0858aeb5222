/*
 * Returns a front screw through the settling step it shares with the circuit screws and the lens,
 * popping the slot to size 1, then has the controller bring on the screwdriver step.
 */
#include "levels/camera/camscrew_drag.h"

#include "levels/camera/Camera_s.h"
#include "levels/camera/camera_drag.h"
#include "platform/Fields.h"

ENG_REFLECT(camscrew_drag) { r.base<kit::DragBase>(); }

void camscrew_drag::onPress() { pickUp(slot()); }

void camscrew_drag::onDragFrame() {
  eng::GameObject& screw = gameObject();
  eng::GameObject* target = slot();
  if (!slotReached(&screw, target)) return;
  camera::settleOnSlot(screw, *target, 1.f);
  if (controller) controller->screwDriver();
}

void camscrew_drag::onRelease() { putBack(slot()); }
