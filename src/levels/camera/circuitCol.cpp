/*
 * Turns a touch by the screwdriver's tip into a spin of the slot's head, then gives feedback and
 * passes control to the controller once the spin ends. A touch on a screw that is not due changes
 * nothing, so driveScrew's result is not needed.
 */
#include "levels/camera/circuitCol.h"

#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "levels/camera/Camera_s.h"
#include "platform/Fields.h"

ENG_REFLECT(circuitCol) { r.method("showNextScrew", &circuitCol::showNextScrew); }

void circuitCol::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  if (!kit::contactIs(*this, other, screws.driverTip ? &screws.driverTip->gameObject() : nullptr)) return;
  camera::driveScrew(*this, screws, gameObject(), screws.circuitSlots[GameManager::Instance().toolCount],
                     [this] { showNextScrew(); });
}

void circuitCol::showNextScrew() {
  TaskFeedback::full(engine());
  if (screws.controller) screws.controller->rePosAgain();
}
