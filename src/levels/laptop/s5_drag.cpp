/*
 * Handles the dragging of all the movable things in the broken-screen scene, with one branch per
 * kind in each handler. The screen tool and the loose screws finish inside onDragFrame when they
 * reach their place, then hand control back to s5_Broken through plier or the "screwDriver" step.
 * The glue tool and the screwdriver have no branch there, as detectors do their work. Names of
 * hints and glue points are built from toolCount and screwCount, which s5_Broken advances, so this
 * component keeps no progress of its own.
 */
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
using std::to_string;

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

bool laptop() { return GameManager::Instance().selectionCheck == 1; }

}  // namespace

std::vector<kit::NameNeed> s5_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("s5_Broken").carrying("s5_Broken"),
      object("arrw1").carrying("SpriteRenderer"),
      numbered("arrw_", 1, 4).onlyFor("laptop").carrying("SpriteRenderer"),
      numbered("pointer", 1, 4).onlyFor("tablet").carrying("SpriteRenderer"),
      numbered("pointer_", 1, 4).onlyFor("laptop").carrying("SpriteRenderer"),
      numbered("col", 1, 4).carrying("BoxCollider"),
      numbered("screw", 1, 4, "a").onlyFor("laptop").carrying("SpriteRenderer"),
      object("screen").carrying("SpriteRenderer"),
      object("laptop").onlyFor("laptop"),
      object("tablet").onlyFor("tablet"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}

bool s5_drag::is(const char* name) const { return gameObject().name == name; }
// The screws have different names, "screw1" to "screw4", so their shared tag identifies them.
bool s5_drag::isScrew() const { return gameObject().tag == "screws"; }

// With toolCount at 2 this gives "arrw_2" on the laptop and "pointer2" on the tablet, while
// gluePoint gives "col2" on both.
std::string s5_drag::glueHint() const {
  return (laptop() ? "arrw_" : "pointer") + to_string(GameManager::Instance().toolCount);
}
std::string s5_drag::gluePoint() const { return "col" + to_string(GameManager::Instance().toolCount); }
std::string s5_drag::screwHint() const { return "pointer_" + to_string(s5_Broken::screwCount); }

// A tool without a child is reported and left alone. The message can name "item1" because only the
// screen tool's branches come here.
void s5_drag::setChildOrder(int order) {
  if (transform().childCount() == 0) return game::reportMissing(engine(), "the first child of \"item1\"");
  if (auto* s = transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>()) s->sortingOrder = order;
}

void s5_drag::onPress() {
  TaskFeedback::click(engine());
  if (is("item1")) {
    pickUp("arrw1", 1.f, kToolCarriedOrder);
    setChildOrder(kArmOrder);
  } else if (is("item2")) {
    pickUp(glueHint());
    // Armed: the glue point due next hears the tool while it is carried.
    setTrigger(gluePoint(), true);
  } else if (isScrew()) {
    pickUp(gameObject().name + "a", 0.5f);
    // pickUp takes one name, here the slot's, so this second hint is shown separately and
    // onRelease has to hide it separately.
    kit::showWhite(engine(), screwHint(), 1.f);
  } else if (is("item3")) {
    pickUp(screwHint());
  }
}

void s5_drag::onDragFrame() {
  if (is("item1")) {
    // A tool centre at (1, 0) fits the screen and one at (-1, 0) does not; a centre exactly on an
    // edge does not count.
    if (insideRect(transform().position(), kFitXmin, kFitXmax, kFitYmin, kFitYmax)) fitScreen();
  } else if (isScrew()) {
    if (slotReached(gameObject().name, gameObject().name + "a")) placeScrew();
  }
}

// Hands the screen from the tool to the device. The drag is removed first, so that no later frame
// fits the screen again, and the pulse is stopped before the tool is sent away.
void s5_drag::fitScreen() {
  eng::Engine& e = engine();
  eng::GameObject& tool = gameObject();
  removeWithCollider();
  TaskFeedback::full(e);
  e.tweens().kill(tool);
  if (auto* s = ownSprite()) s->sortingOrder = kToolFittedOrder;
  setChildOrder(kArmFittedOrder);
  const bool isLaptop = laptop();
  eng::GameObject* screen = game::need(e, "screen");
  eng::GameObject* device = game::need(e, isLaptop ? "laptop" : "tablet");
  if (screen && device) {
    if (auto* s = screen->getComponent<eng::SpriteRenderer>()) s->sortingOrder = kScreenFittedOrder;
    // The new parent comes before the position and scale, which are relative to it. It must also
    // come before plier moves the tool, or the screen would leave with it.
    screen->transform.setParent(&device->transform);
    screen->transform.localPosition = isLaptop ? kLaptopScreen : kTabletScreen;
    screen->transform.localScale = {1.f, 1.f, 1.f};
  }
  kit::showWhite(e, "arrw1", 0.f);
  if (auto* c = game::needComponent<s5_Broken>(e, "s5_Broken")) c->plier(tool);
}

void s5_drag::placeScrew() {
  // slotReached removed this component; it finishes this call. The screw, now hidden, loses its box
  // collider too, so that it cannot catch a later tap (on "next") where it was let go.
  eng::Engine& e = engine();
  const std::string slotName = gameObject().name + "a";
  if (auto* box = getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::showWhite(gameObject(), 0.f);
  if (eng::GameObject* slot = game::need(e, slotName)) {
    kit::showWhite(*slot, 1.f);
    e.tweens().scale(*slot, {1.f, 1.f, 1.f}, 0.4f).setEase(eng::Ease::OutElastic);
  }
  // screwCount still stands for this screw: it rises only in dragScrews, after the driver has done
  // its work and returned.
  kit::showWhite(e, screwHint(), 0.f);
  kit::showWhite(e, "pointer" + to_string(s5_Broken::screwCount), 0.f);
  TaskFeedback::click(e);
  // The string must match the method name registered in s5_Broken's ENG_REFLECT block.
  game::callStep(e, "s5_Broken", "screwDriver");
}

// A drop short of the target. The glue point is disarmed again, so it is a trigger only while the
// tool is in the hand.
void s5_drag::onRelease() {
  if (is("item1")) {
    putBack("arrw1");
    setChildOrder(kArmOrder);
  } else if (is("item2")) {
    putBack(glueHint());
    setTrigger(gluePoint(), false);
  } else if (isScrew()) {
    putBack(gameObject().name + "a");
    kit::showWhite(engine(), screwHint(), 0.f);
  } else if (is("item3")) {
    putBack(screwHint());
    // The driver goes back without any turn it had while held.
    transform().localRotation = eng::Quat(1, 0, 0, 0);
  }
}
