/*
 * One drag class serves four kinds of part: kind() compares its object with the scene's parts, and
 * the handlers branch on the answer. Pressing lifts the part with its hint, dragging tests chips
 * and the screen against their targets, and releasing puts the part back. The two tools are not
 * placed here; their hints follow counters kept in GameManager.
 */
#include "levels/tv/tv_drag.h"

#include "core/GameManager.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "levels/tv/TV.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

ENG_REFLECT(tv_drag) { r.base<kit::DragBase>(); }

namespace tvkit {

// The part turns invisible and the slot's own picture replaces it. A null parent or slot skips
// only its own steps; the feedback still plays.
void placeOnSlot(eng::GameObject& part, eng::GameObject* slot, eng::GameObject* parent, eng::Ease ease) {
  eng::Engine& e = part.engine();
  kit::takeFromHand(part);
  if (parent) part.transform.setParent(&parent->transform);
  kit::showWhite(part, 0.f);
  if (slot) {
    kit::showWhite(*slot, 1.f);
    e.tweens().scale(*slot, {1.f, 1.f, 1.f}, 0.4f).setEase(ease);
  }
  TaskFeedback::full(e);
}

}  // namespace tvkit

tv_drag::Kind tv_drag::kind() const {
  const eng::GameObject* o = &gameObject();
  if (o == driver.get()) return Kind::Driver;
  if (chips.numberOf(o)) return Kind::Chip;
  if (o == gun.get()) return Kind::Gun;
  if (o == screen.get()) return Kind::Screen;
  return Kind::None;
}

eng::GameObject* tv_drag::driverHint() const { return driverHints[GameManager::Instance().toolCount]; }

// With arrwCheck set, a gun2Count of 2 picks "arrw_2"; with it clear, the same count picks
// "pointer2".
eng::GameObject* tv_drag::gunHint() const {
  const GameManager& gm = GameManager::Instance();
  return (gm.arrwCheck ? chipPointHints : circuitPointHints)[gm.gun2Count];
}

eng::GameObject* tv_drag::chipSlot() const { return chipSlots[chips.numberOf(&gameObject())]; }

eng::GameObject* tv_drag::hint() const {
  switch (kind()) {
    case Kind::Driver: return driverHint();
    case Kind::Chip: return chipSlot();
    case Kind::Gun: return gunHint();
    case Kind::Screen: return screenHint;
    case Kind::None: break;
  }
  return nullptr;
}

std::optional<eng::Vec3> tv_drag::hintTarget() const {
  return hintPlace(hint());
}

void tv_drag::onPress() {
  if (kind() == Kind::None) return;
  pickUp(hint(), kind() == Kind::Chip ? 0.5f : 1.f);
  // The tip's trigger is on only from press to release, so a tool lying idle sets off no detector.
  if (kind() == Kind::Driver) setTrigger(driverTip, true);
  if (kind() == Kind::Gun) setTrigger(gunTip, true);
}

void tv_drag::onDragFrame() {
  eng::GameObject& o = gameObject();
  if (kind() == Kind::Chip) {
    eng::GameObject* slot = chipSlot();
    if (slotReached(&o, slot)) tvkit::placeOnSlot(o, slot, chipsFixed, eng::Ease::OutElastic);
  } else if (kind() == Kind::Screen) {
    // The screen's position decides, not its edges: (0, 0.5) is inside, while (0, 1) is above the
    // 0.91 limit and the drag goes on.
    if (!insideRect(transform().position(), kScreenXMin, kScreenXMax, kScreenYMin, kScreenYMax)) return;
    kit::takeFromHand(o);
    kit::showWhite(o, 0.f);
    kit::showWhite(screenHint, 0.f);
    if (controller) controller->newScreenDisplay();
  }
}

void tv_drag::onRelease() {
  if (kind() == Kind::None) return;
  putBack(hint());
  if (kind() == Kind::Driver) setTrigger(driverTip, false);
  if (kind() == Kind::Gun) setTrigger(gunTip, false);
}
