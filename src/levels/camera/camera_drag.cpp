/*
 * Runs one drag component for many different tools by comparing its own object with the named
 * parts and branching on the match. A press shows the hint and arms the tool's contact area, drag
 * frames test whether the tool has reached its place, and a release undoes the press. The brush
 * and the screwdriver have no branch in onDragFrame, because the trigger detectors do their work
 * on contact. The other tools finish by calling a step of Camera_s, and GameManager's flags tell
 * apart two uses of the same object.
 */
#include "levels/camera/camera_drag.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/camera/Camera_s.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(camera_drag) { r.base<kit::DragBase>(); }

namespace {

// Where a part must be carried.
using kit::Area;
constexpr Area kOpening{-1.65f, 0.9f, -1.89f, 0.5f};   // the first magnifier over the lens opening
constexpr Area kBoardOut{2.32f, 4.99f, -0.67f, 1.3f};  // the old board carried off to the right
constexpr Area kBoardIn{-3.5f, 1.07f, -2.37f, 1.39f};  // the new board into the camera
constexpr Area kDialer{0.05f, 2.11f, 0.18f, 1.91f};    // the second magnifier over the dialer
constexpr Area kSmudge{-1.27f, 0.82f, -1.6f, 0.05f};   // the cloth on the screen

constexpr Vec3 kMagnifierOn{0.15f, -0.6f, 0.f};
constexpr Vec3 kBoardDropped{2.87f, 1.01f, 0.f};
constexpr Vec3 kMagnifier3On{1.59f, 0.56f, 0.f};

constexpr const char* kOldBoardSprite = "Camera/4_lens/circuit";
constexpr const char* kNewBoardSprite = "Camera/4_lens/new_circuit";

eng::SpriteRenderer* spriteOfChild(eng::GameObject& o, int i) {
  if (o.transform.childCount() <= i) return nullptr;
  return o.transform.child(i)->gameObject().getComponent<eng::SpriteRenderer>();
}

}  // namespace

namespace camera {

void settleOnSlot(eng::GameObject& part, eng::GameObject& slot, float size) {
  eng::Engine& e = part.engine();
  kit::showWhite(part, 0.f);
  kit::showWhite(slot, 1.f);
  // The hidden part still moves onto the slot, because a circuit screw's own collider has to meet
  // the screwdriver there: driveScrew compares the touched object with the screw, not with its
  // slot.
  part.transform.localPosition = {slot.transform.localPosition.x, slot.transform.localPosition.y, 0.f};
  TaskFeedback::full(e);
  e.tweens().scale(slot, {size, size, 1.f}, 0.4f).setEase(eng::Ease::OutElastic);
}

}  // namespace camera

eng::GameObject* camera_drag::slot() const {
  const eng::GameObject* o = &gameObject();
  if (o == newLens.get()) return lensSlot;
  // For a tool that is neither lens nor circuit screw this has to come out null: hint() and
  // onDragFrame() test the result to decide whether the tool is a slot part at all.
  return screws.circuitSlots[screws.circuitScrews.numberOf(o)];
}

// Only the screw due next can feel the tip: the others keep their box colliders off.
void camera_drag::armDueScrew(bool on) {
  eng::GameObject* screw = screws.dueScrew();
  if (auto* box = screw ? screw->getComponent<eng::BoxCollider>() : nullptr) box->setEnabled(on);
}

void camera_drag::showBoardChildren(bool on) {
  for (eng::Transform* child : transform().children()) kit::showWhite(child->gameObject(), on ? 1.f : 0.f);
}

eng::GameObject* camera_drag::hint() const {
  if (is(screws.driver)) return screws.dueHint();
  if (is(magnifier)) return magnifierHint;
  if (is(board)) return GameManager::Instance().circutCheck ? boardOutHint : boardInHint;
  if (eng::GameObject* s = slot()) return s;
  if (is(magnifier3)) return magnifier3Hint;
  if (is(cloth)) return clothHint;
  return nullptr;  // the brush: its dust shows where it goes
}

void camera_drag::onPress() {
  TaskFeedback::click(engine());
  pickUp(hint(), is(newLens) ? 0.5f : 1.f);
  if (is(brush)) {
    setTrigger(bristles, true);
  } else if (is(screws.driver)) {
    armDueScrew(true);
    setTrigger(screws.driverTip, true);
  } else if (is(board)) {
    const bool oldBoard = GameManager::Instance().circutCheck;
    // Hides the hint of the board's other step, so that only the place it is due at now stays
    // marked.
    kit::showWhite(oldBoard ? boardInHint : boardOutHint, 0.f);
    if (oldBoard)
      if (auto* s = ownSprite()) s->setSprite(kNewBoardSprite);
    showBoardChildren(false);
  }
}

void camera_drag::onDragFrame() {
  eng::Engine& e = engine();
  const Vec3 p = transform().position();
  eng::GameObject& self = gameObject();
  if (is(magnifier)) {
    if (!kOpening.holds(p)) return;
    removeWithCollider();
    if (auto* s = ownSprite()) s->sortingOrder = 20;
    self.transform.localPosition = kMagnifierOn;
    TaskFeedback::brief(e);
    kit::showWhite(magnifierHint, 0.f);
    if (screws.controller) screws.controller->zoomIn();
  } else if (is(board)) {
    GameManager& gm = GameManager::Instance();
    // Read once up front, because the flag is cleared further down while the later branches must
    // still treat this drop as the old board's.
    const bool oldBoard = gm.circutCheck;
    if (!(oldBoard ? kBoardOut : kBoardIn).holds(p)) return;
    removeWithCollider();
    if (auto* s = ownSprite()) s->sortingOrder = 30;
    self.transform.localPosition = kBoardDropped;
    if (!oldBoard) {
      // The carried new board is not what stays in the camera: the fitted board and up to four of
      // its children appear in its place, and the carried one turns transparent.
      if (eng::GameObject* fitted = fittedBoard.get()) {
        kit::showWhite(*fitted, 1.f);
        for (int i = 0; i < std::min(4, fitted->transform.childCount()); ++i)
          kit::showWhite(fitted->transform.child(i)->gameObject(), 1.f);
      }
      kit::showWhite(self, 0.f);
    }
    TaskFeedback::brief(e);
    kit::showWhite(boardOutHint, 0.f);
    kit::showWhite(boardInHint, 0.f);
    Camera_s* c = screws.controller;
    if (oldBoard) {
      if (c) c->oldCircutOut();
      // Cleared even when there is no controller. From here on hint(), onPress() and onRelease()
      // treat the board as the new one going in.
      gm.circutCheck = false;
    } else if (c) {
      c->showScrewsAgain();
    }
  } else if (slot()) {
    placeOnSlot();
  } else if (is(magnifier3)) {
    if (!kDialer.holds(p)) return;
    removeWithCollider();
    if (auto* s = ownSprite()) s->sortingOrder = 27;
    // The magnifier's view is its first child and the inner picture is that child's first child.
    // Orders 27, 28 and 29 draw them one above the other, and either may be absent.
    eng::SpriteRenderer* view = spriteOfChild(self, 0);
    eng::SpriteRenderer* inner = self.transform.childCount() > 0 ? spriteOfChild(self.transform.child(0)->gameObject(), 0) : nullptr;
    if (view) view->sortingOrder = 28;
    if (inner) inner->sortingOrder = 29;
    self.transform.localPosition = kMagnifier3On;
    TaskFeedback::brief(e);
    kit::showWhite(magnifier3Hint, 0.f);
    if (view) view->color = eng::kWhite;
    if (inner) inner->color = eng::kWhite;
    if (screws.controller) screws.controller->magnifier3Zoomed();
  } else if (is(cloth)) {
    if (kSmudge.holds(p)) eachMove([&] { wipe(); });
  }
}

void camera_drag::placeOnSlot() {
  eng::GameObject& part = gameObject();
  eng::GameObject* target = slot();
  if (!slotReached(&part, target)) return;
  // The flag, not the carried object, picks the case: set, the slot pops to 1 and the screwdriver
  // comes in again; clear, it pops to 0.8 for the lens and the dialer step follows. The target
  // cannot be null here, since onDragFrame() calls this only when slot() finds one.
  const bool circuitScrew = GameManager::Instance().lenseCheck;
  camera::settleOnSlot(part, *target, circuitScrew ? 1.f : 0.8f);
  Camera_s* c = screws.controller;
  if (!c) return;
  if (circuitScrew) c->screwDriverInAgain();
  else c->dialerMagnifying();
}

void camera_drag::wipe() {
  if (!smudge) return;
  // From alpha 1, 111 wiping moves leave 0.001, the 112th stops at 0, and the 113th falls through
  // to finish the job.
  if (smudge->color.a > 0) {
    // Kept at 0 rather than below; the next move ends the wipe either way.
    smudge->color = eng::Color(1.f, 1.f, 1.f, std::max(0.f, smudge->color.a - kWipeStep));
    return;
  }
  removeWithCollider();
  kit::showWhite(clothHint, 0.f);
  TaskFeedback::full(engine());
  if (screws.controller) screws.controller->clothOut();
}

void camera_drag::onRelease() {
  putBack(hint());
  if (is(brush)) {
    setTrigger(bristles, false);
  } else if (is(screws.driver)) {
    armDueScrew(false);
    setTrigger(screws.driverTip, false);
  } else if (is(board)) {
    // Both hints as the board's due step has them (the old board out, or the new one in).
    const bool oldBoard = GameManager::Instance().circutCheck;
    kit::showWhite(boardOutHint, oldBoard ? 1.f : 0.f);
    kit::showWhite(boardInHint, oldBoard ? 0.f : 1.f);
    if (auto* s = ownSprite()) s->setSprite(oldBoard ? kOldBoardSprite : kNewBoardSprite);
    // Only the old board gets its children back; the new one is carried without them, and they
    // stay hidden after a failed drop.
    if (oldBoard) showBoardChildren(true);
  }
}
