/*
 * Turns press, drag and release into handling for the scene's three tools, told apart by comparing
 * this object with the named parts. The edge tool and the plier are tested against their zone
 * while carried; on a hit the drag component is removed, the tool is set in a fixed pose and
 * s3_Screen takes over with its chain of moves. The screwdriver only switches its tip, leaving
 * contact to the screw detectors.
 */
#include "levels/laptop/Played.h"
#include "levels/laptop/s3_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s3_Screen.h"
#include "platform/Physics.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(s3_drag) { r.base<kit::DragBase>(); }

namespace {

constexpr int kPlacedOrder = 5;
constexpr int kJawHeld = 25, kJawIdle = 22;
constexpr Vec3 kChipCorner{-1.33f, 1.54f, 0.f};

}  // namespace

void s3_drag::setJawOrder(int order) {
  if (transform().childCount() == 0) return game::reportMissing(engine(), "the jaw under \"item1\"");
  if (auto* jaw = transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>()) jaw->sortingOrder = order;
}

void s3_drag::onPress() {
  TaskFeedback::click(engine());
  eng::GameObject* o = &gameObject();
  if (o == edgeTool) {
    pickUp(edgeHint);
  } else if (o == plier) {
    pickUp(plierHint.played().get(), 1.f, 20);
    setJawOrder(kJawHeld);
  } else if (o == driver) {
    pickUp(driverHint());
    // onRelease clears this again, so the tip's trigger state follows the hand; a change to one
    // side needs the same change to the other.
    setTrigger(tip, true);
  }
}

void s3_drag::onDragFrame() {
  const Vec3 p = transform().position();
  eng::GameObject* o = &gameObject();
  if (o == edgeTool) {
    if (s3_Screen::kChipTarget.holds(p)) dropChip();
  } else if (o == plier) {
    if ((laptopPlayed() ? s3_Screen::kPlierLaptop : s3_Screen::kPlierTablet).holds(p)) dropPlier();
  }
}

void s3_drag::dropChip() {
  eng::Engine& e = engine();
  eng::GameObject& chip = gameObject();
  removeWithCollider();
  TaskFeedback::click(e);
  // The edge tool keeps the scale its pulse had.
  e.tweens().kill(chip);
  if (auto* s = ownSprite()) s->sortingOrder = kPlacedOrder;
  // Shares x -1.33 with moveChip's target, so the first leg runs straight down, from y 1.54 to
  // -2.5.
  chip.transform.localPosition = kChipCorner;
  chip.transform.setLocalEulerAngles({0.f, 0.f, -90.f});
  kit::showWhite(edgeHint, 0.f);
  controller->moveChip(chip);
}

void s3_drag::dropPlier() {
  eng::Engine& e = engine();
  eng::GameObject& tool = gameObject();
  const bool isLaptop = laptopPlayed();
  removeWithCollider();
  TaskFeedback::click(e);
  e.tweens().kill(tool);
  if (auto* s = ownSprite()) s->sortingOrder = kPlacedOrder;
  setJawOrder(kJawHeld);
  // The pose is set before the glass becomes a child; the other way round, this jump would carry
  // the glass along.
  tool.transform.localPosition = isLaptop ? Vec3(1.61f, -1.58f, 0.f) : Vec3(0.26f, -2.6f, 0.f);
  tool.transform.setLocalEulerAngles({0.f, 0.f, isLaptop ? -47.f : -54.f});
  // From here the screen goes wherever the plier goes.
  if (eng::GameObject* glass = screen.played().get()) glass->transform.setParent(&tool.transform, true);
  kit::showWhite(plierHint.played().get(), 0.f);
  controller->plier(tool);
}

void s3_drag::onRelease() {
  eng::GameObject* o = &gameObject();
  if (o == edgeTool) {
    putBack(edgeHint);
  } else if (o == plier) {
    putBack(plierHint.played().get());
    setJawOrder(kJawIdle);
  } else if (o == driver) {
    putBack(driverHint());
    engine().log().info(laptopPlayed() ? "d" : "e");
    setTrigger(tip, false);
  }
}
