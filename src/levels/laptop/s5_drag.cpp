#include "levels/laptop/Played.h"
#include "levels/laptop/s5_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s5_Broken.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(s5_drag) { r.base<kit::DragBase>(); }

namespace {

// Where the screen tool fits the new screen: its centre strictly inside.
constexpr float kFitXmin = -0.25f, kFitXmax = 3.34f, kFitYmin = -2.86f, kFitYmax = 2.02f;
// The new screen on each device (local to the device body).
constexpr Vec3 kLaptopScreen{0.f, 0.78f, 0.f};
constexpr Vec3 kTabletScreen{0.02f, 0.f, 0.f};
// The screen tool's suction arm: under the tool while it is carried, over everything once fitted.
constexpr int kArmOrder = 9;
constexpr int kArmFittedOrder = 25;
constexpr int kToolCarriedOrder = 20;
// Higher numbers draw in front. Carried, the arm (9) lies under the tool (20); fitted, the screen
// (5) lies under the tool (6) and the arm (25) over both.
constexpr int kToolFittedOrder = 6;
constexpr int kScreenFittedOrder = 5;

}  // namespace

int s5_drag::dueScrew() { return s5_Broken::screwCount; }

int s5_drag::screwNumber() const {
  for (int n = screws.first(); n <= screws.last(); ++n)
    if (screws[n] == &gameObject()) return n;
  return 0;
}

// A tool without a child is reported and left alone. The message can name "item1" because only the
// screen tool's branches come here.
void s5_drag::setChildOrder(int order) {
  if (transform().childCount() == 0) return game::reportMissing(engine(), "the first child of \"item1\"");
  if (auto* s = transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>()) s->sortingOrder = order;
}

void s5_drag::onPress() {
  TaskFeedback::click(engine());
  eng::GameObject* o = &gameObject();
  if (o == screenTool) {
    pickUp(screenHint, 1.f, kToolCarriedOrder);
    setChildOrder(kArmOrder);
  } else if (o == glueTool) {
    pickUp(glueHint());
    // Armed: the glue point due next hears the tool while it is carried.
    setTrigger(controller->gluePoint(GameManager::Instance().toolCount), true);
  } else if (const int n = screwNumber()) {
    pickUp(screwSlots[n], 0.5f);
    kit::showWhite(screwHint(), 1.f);
  } else if (o == driver) {
    pickUp(screwHint());
  }
}

void s5_drag::onDragFrame() {
  if (&gameObject() == screenTool) {
    if (insideRect(transform().position(), kFitXmin, kFitXmax, kFitYmin, kFitYmax)) fitScreen();
  } else if (const int n = screwNumber()) {
    if (slotReached(&gameObject(), screwSlots[n])) placeScrew(n);
  }
}

void s5_drag::fitScreen() {
  eng::Engine& e = engine();
  eng::GameObject& tool = gameObject();
  removeWithCollider();
  TaskFeedback::full(e);
  e.tweens().kill(tool);
  if (auto* s = ownSprite()) s->sortingOrder = kToolFittedOrder;
  setChildOrder(kArmFittedOrder);
  const bool isLaptop = laptopPlayed();
  eng::GameObject* device = body.played().get();
  if (screen && device) {
    if (auto* s = screen->getComponent<eng::SpriteRenderer>()) s->sortingOrder = kScreenFittedOrder;
    screen->transform.setParent(&device->transform);
    screen->transform.localPosition = isLaptop ? kLaptopScreen : kTabletScreen;
    screen->transform.localScale = {1.f, 1.f, 1.f};
  }
  kit::showWhite(screenHint, 0.f);
  controller->plier(tool);
}

void s5_drag::placeScrew(int n) {
  // slotReached removed this component; it finishes this call. The screw, now hidden, loses its box
  // collider too, so that it cannot catch a later tap (on "next") where it was let go.
  eng::Engine& e = engine();
  if (auto* box = getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::showWhite(gameObject(), 0.f);
  if (eng::GameObject* slot = screwSlots[n]) {
    kit::showWhite(*slot, 1.f);
    e.tweens().scale(*slot, {1.f, 1.f, 1.f}, 0.4f).setEase(eng::Ease::OutElastic);
  }
  kit::showWhite(screwHint(), 0.f);
  kit::showWhite(glueHints.tablet[dueScrew()], 0.f);
  TaskFeedback::click(e);
  controller->screwDriver();
}

void s5_drag::onRelease() {
  eng::GameObject* o = &gameObject();
  if (o == screenTool) {
    putBack(screenHint);
    setChildOrder(kArmOrder);
  } else if (o == glueTool) {
    putBack(glueHint());
    setTrigger(controller->gluePoint(GameManager::Instance().toolCount), false);
  } else if (const int n = screwNumber()) {
    putBack(screwSlots[n]);
    kit::showWhite(screwHint(), 0.f);
  } else if (o == driver) {
    putBack(screwHint());
    transform().localRotation = eng::Quat(1, 0, 0, 0);
  }
}
