/*
 * Carries two objects with one component class: each handler compares its own game object with the
 * protector and the tablet to choose the branch. A press picks the object up, drag frames test for
 * the drop, and a release without a drop puts it back. A successful drop removes the component,
 * swaps the carried object for its slot's picture and calls s6_Protector, which starts the next
 * step.
 */
#include "levels/laptop/s6_drag.h"

#include <cstring>

#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s6_Protector.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(s6_drag) { r.base<kit::DragBase>(); }

namespace {

// The open pouch: the tablet's centre must lie strictly inside.
constexpr float kPouchXmin = 1.07f, kPouchXmax = 4.15f, kPouchYmin = -2.62f, kPouchYmax = 0.93f;
// A local position, whereas the pouch limits above are compared with transform().position().
constexpr Vec3 kTabletInPouch{1.86f, 0.f, 0.f};
// One above kCarriedOrder (20), so the film stays drawn over the tablet while both are carried;
// onRelease returns it to 6.
constexpr int kTabletChildOrder = 21;
constexpr int kTabletChildRestOrder = 6;

}  // namespace

eng::SpriteRenderer* s6_drag::tabletChild() const {
  if (transform().childCount() == 0) {
    game::reportMissing(engine(), "the first child of \"tab\"");
    return nullptr;
  }
  return transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>();
}

void s6_drag::onPress() {
  TaskFeedback::click(engine());
  if (&gameObject() == protector) {
    pickUp(protectorSlot, 0.5f, kCarriedOrder);
  } else if (&gameObject() == tab) {
    pickUp(tabSlot, 0.5f, kCarriedOrder);
    if (auto* child = tabletChild()) child->sortingOrder = kTabletChildOrder;
  }
}

void s6_drag::onDragFrame() {
  if (&gameObject() == protector) {
    if (slotReached(protector, protectorSlot)) placeProtector();
  } else if (&gameObject() == tab) {
    if (insideRect(transform().position(), kPouchXmin, kPouchXmax, kPouchYmin, kPouchYmax)) intoPouch();
  }
}

void s6_drag::placeProtector() {
  // slotReached removed this component already; it finishes this call. The film, now hidden over the
  // tablet, loses its box collider too, so that it cannot catch the press meant for the tablet.
  eng::Engine& e = engine();
  if (auto* box = getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::showWhite(gameObject(), 0.f);
  kit::showWhite(*protectorSlot, 1.f);
  e.tweens().scale(*protectorSlot, {1.f, 1.f, 1.f}, 0.5f).setEase(eng::Ease::Linear);
  // Guards only the feedback; btnOut has a guard of its own.
  if (check) {
    TaskFeedback::full(e);
    check = false;
  }
  controller->btnOut();
}

void s6_drag::intoPouch() {
  eng::Engine& e = engine();
  eng::GameObject& tab = gameObject();
  // Fetched while the component is still attached, since removeWithCollider comes next.
  eng::SpriteRenderer* child = tabletChild();
  removeWithCollider();
  TaskFeedback::full(e);
  e.tweens().kill(tab);
  kit::showWhite(tabSlot, 1.f);
  kit::showWhite(tab, 0.f);
  // The film has its own renderer, so it is cleared separately from the tablet.
  if (child) child->color = eng::Color(1.f, 1.f, 1.f, 0.f);
  tab.transform.localPosition = kTabletInPouch;
  controller->tapOnPouch();
}

void s6_drag::onRelease() {
  if (&gameObject() == protector) {
    putBack(protectorSlot);
  } else if (&gameObject() == tab) {
    putBack(tabSlot);
    if (auto* child = tabletChild()) child->sortingOrder = kTabletChildRestOrder;
  }
}
