/*
 * Serves both the chips and the soldering iron with one component, split by isGun(). A chip is
 * tested against its own socket while dragged and, once there, joins the placed group, which
 * s4_Chips counts to know when to bring in the iron. The iron is not dropped here; it only arms
 * its tip while held.
 */
#include "levels/laptop/s4_drag.h"

#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s4_Chips.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

ENG_REFLECT(s4_drag) { r.base<kit::DragBase>(); }

namespace {

constexpr float kSlotShownWhileHeld = 0.5f;

}  // namespace

// Chip and socket share a number: the third chip gets the third socket. The iron matches no chip,
// so it gets null.
eng::GameObject* s4_drag::slot() const {
  for (int n = chips.first(); n <= chips.last(); ++n)
    if (chips[n] == &gameObject()) return slots[n];
  return nullptr;
}

std::optional<eng::Vec3> s4_drag::hintTarget() const {
  if (isGun()) return hintPlace(controller->gunHint());
  return hintPlace(slot());
}

void s4_drag::onPress() {
  TaskFeedback::click(engine());
  if (isGun()) {
    pickUp(controller->gunHint());
    setTrigger(tip, true);
    GameManager::Instance().smokeCheck = true;
  } else {
    pickUp(slot(), kSlotShownWhileHeld);
    if (tip) tip->setEnabled(true);
  }
}

void s4_drag::onDragFrame() {
  if (!isGun() && slotReached(&gameObject(), slot())) placeChip();
}

// slotReached has already removed this component: the chip is out of the hand for good.
void s4_drag::placeChip() {
  eng::Engine& e = engine();
  eng::GameObject& chip = gameObject();
  eng::GameObject* socket = slot();
  if (auto* box = chip.getComponent<eng::BoxCollider>()) e.destroy(*box);
  e.tweens().kill(chip);  // its paused pulse
  // s4_Chips::checkChipsPlaced waits for exactly four children here, so the chip must join the
  // group even though its sprite is hidden below.
  chip.transform.setParent(&placed->transform, true);
  if (socket) {
    e.tweens().scale(*socket, {1.f, 1.f, 1.f}, 0.7f).setEase(eng::Ease::OutElastic);
    kit::showWhite(*socket, 1.f);
  }
  // The socket's sprite now shows the chip in place.
  kit::showWhite(chip, 0.f);
  TaskFeedback::brief(e);
}

void s4_drag::onRelease() {
  if (isGun()) {
    putBack(controller->gunHint());
    setTrigger(tip, false);
  } else {
    putBack(slot());
    if (tip) tip->setEnabled(false);
  }
}
