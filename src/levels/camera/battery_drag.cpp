/*
 * Completes a placement by fading instead of moving: the carried sprite turns transparent where it
 * is, while the slot's sprite tweens to opaque white. Press, drag and release each ask slot()
 * again, so they work on the same target. GameManager's batteryCheck then decides whether the
 * controller goes on to the next cell or to the camera's front.
 */
#include "levels/camera/battery_drag.h"

#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "levels/camera/Camera_s.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

ENG_REFLECT(battery_drag) { r.base<kit::DragBase>(); }

eng::GameObject* battery_drag::slot() const {
  const eng::GameObject* o = &gameObject();
  const eng::SpriteRenderer* s = o == lid.get() ? lidSlot.get() : cellSlots[cells.numberOf(o)];
  return s ? &s->gameObject() : nullptr;
}

void battery_drag::onPress() { pickUp(slot(), 0.3f); }

void battery_drag::onDragFrame() {
  eng::Engine& e = engine();
  eng::GameObject& part = gameObject();
  eng::GameObject* target = slot();
  if (!slotReached(&part, target)) return;
  if (auto* box = part.getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::showWhite(part, 0.f);
  TaskFeedback::full(e);
  e.tweens().color(*target, eng::kWhite, 1.f);
  if (!controller) return;
  if (GameManager::Instance().batteryCheck) controller->nextBattery();
  else controller->frontCamFace();
}

void battery_drag::onRelease() { putBack(slot()); }
