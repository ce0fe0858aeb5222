/*
 * One drag class serves the tapes, the compressor and the gas checker, and branch() works out anew
 * in each handler which of them is carried. A press shows the matching hint, each drag frame tests
 * whether the target is reached, and a release puts the object back. A reached target goes through
 * placeTape() or place(), which end the carry. For the compressor and the checker the Fridge
 * controller is then called, while a tape only moves under "tapes".
 */
#include "levels/fridge/fridge_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/fridge/Fridge.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(fridge_drag) { r.base<kit::DragBase>(); }

namespace {
constexpr Vec3 kCompressorOut{3.67f, -2.2f, 0.f};
constexpr Vec3 kCompressorHome{0.41f, -2.2f, 0.f};
constexpr Vec3 kCheckerSpot{1.9f, -1.96f, 0.f};
constexpr float kSlotWhileCarried = 0.5f;
}  // namespace

// A nonzero number marks a tape: tape_3 gives 3, which leads tapeSlot() to tape_3a. The compressor
// is one object with two errands, told apart by compressorCheck alone.
fridge_drag::Branch fridge_drag::branch() const {
  const eng::GameObject* o = &gameObject();
  if (tapes.numberOf(o)) return Branch::Tape;
  if (o == compressor.get()) return GameManager::Instance().compressorCheck ? Branch::CompressorOut : Branch::CompressorBack;
  if (o == checker.get()) return Branch::Checker;
  return Branch::None;
}

eng::GameObject* fridge_drag::hint(Branch b) const {
  switch (b) {
    case Branch::CompressorOut:
    case Branch::Checker: return besideHint;
    case Branch::CompressorBack: return bayHint;
    case Branch::Tape: return tapeSlot();
    default: return nullptr;
  }
}

eng::GameObject* fridge_drag::tapeSlot() const { return tapeSlots[tapes.numberOf(&gameObject())]; }

// The needle is a sprite of its own, so its order has to follow the checker's: 61 while carried,
// 19 over the checker's 18 once placed, 21 when put back.
void fridge_drag::setChildOrder(int order) {
  if (transform().childCount() == 0) return game::reportMissing(engine(), "the needle under \"gaschecker\"");
  if (auto* s = transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>()) s->sortingOrder = order;
}

void fridge_drag::onPress() {
  TaskFeedback::click(engine());
  const Branch b = branch();
  if (b == Branch::None) return;
  pickUp(hint(b), b == Branch::Tape ? kSlotWhileCarried : 1.f);
  if (b == Branch::Checker) setChildOrder(61);
}

void fridge_drag::onDragFrame() {
  const Vec3 p = transform().position();
  switch (branch()) {
    case Branch::Tape: placeTape(); break;
    case Branch::CompressorOut:
      if (inOuter(p)) {
        place(kCompressorOut, 20, besideHint);
        if (controller) controller->checkerIn();
        // Once this is cleared, the next carry of the compressor resolves to CompressorBack and
        // tests the bay instead of the area beside the fridge.
        GameManager::Instance().compressorCheck = false;
      }
      break;
    case Branch::CompressorBack:
      if (inInner(p)) {
        place(kCompressorHome, 12, bayHint);
        if (controller) controller->checkerAgain();
      }
      break;
    case Branch::Checker:
      if (inOuter(p)) {
        place(kCheckerSpot, 18, besideHint);
        setChildOrder(19);
        if (controller) controller->checkGas();
      }
      break;
    case Branch::None: break;
  }
}

void fridge_drag::placeTape() {
  eng::GameObject& tape = gameObject();
  eng::GameObject* slot = tapeSlot();
  if (!slotReached(&tape, slot)) return;
  // slotReached took the drag away; its collider goes too, so the tape ignores further touches.
  removeWithCollider();
  if (wrapped) tape.transform.setParent(&wrapped->transform, true);
  // The slot's sprite takes over from the carried one: the tape goes to alpha 0 and the slot, at
  // half strength during the carry, to 1.
  kit::showWhite(tape, 0.f);
  kit::showWhite(slot, 1.f);
  TaskFeedback::full(engine());
}

void fridge_drag::place(Vec3 local, int order, eng::GameObject* hintShown) {
  eng::Engine& e = engine();
  eng::GameObject& o = gameObject();
  removeWithCollider();
  TaskFeedback::brief(e);
  if (auto* s = ownSprite()) s->sortingOrder = order;
  kit::showWhite(hintShown, 0.f);
  o.transform.localPosition = local;
}

void fridge_drag::onRelease() {
  const Branch b = branch();
  if (b == Branch::None) return;
  putBack(hint(b));
  if (b == Branch::Checker) setChildOrder(21);
}
