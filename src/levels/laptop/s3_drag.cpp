#include "levels/laptop/s3_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s3_Screen.h"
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

bool named(const eng::GameObject& o, const char* name) { return o.name == name; }
s3_Screen* controller(eng::Engine& e) { return game::needComponent<s3_Screen>(e, "s3_Screen"); }

}  // namespace

std::vector<kit::NameNeed> s3_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("s3_Screen").carrying("s3_Screen"),
      object("chip_pointer").carrying("SpriteRenderer").onlyFor("tablet"),
      object("arrw1").carrying("SpriteRenderer"),
      object("screen"),
      object("col").carrying("BoxCollider").onlyFor("laptop"),
      numbered("arrw_", 1, 4).carrying("SpriteRenderer").onlyFor("laptop"),
      someComponent("SoundManager"),
  };
}

std::string s3_drag::driverHint() const {
  return (s3_Screen::laptop() ? "arrw_" : "pointer_") + std::to_string(GameManager::Instance().toolCount);
}

void s3_drag::setJawOrder(int order) {
  if (transform().childCount() == 0) return game::reportMissing(engine(), "the jaw under \"item1\"");
  if (auto* jaw = transform().child(0)->gameObject().getComponent<eng::SpriteRenderer>()) jaw->sortingOrder = order;
}

void s3_drag::onPress() {
  TaskFeedback::click(engine());
  const eng::GameObject& o = gameObject();
  if (named(o, "chip")) {
    pickUp("chip_pointer");
  } else if (named(o, "item1")) {
    pickUp("arrw1", 1.f, 20);
    setJawOrder(kJawHeld);
  } else if (named(o, "item2")) {
    pickUp(driverHint());
    setTrigger("col", true);
  }
}

void s3_drag::onDragFrame() {
  const Vec3 p = transform().position();
  eng::GameObject& o = gameObject();
  if (named(o, "chip")) {
    if (s3_Screen::kChipTarget.holds(p)) dropChip();
  } else if (named(o, "item1")) {
    if ((s3_Screen::laptop() ? s3_Screen::kPlierLaptop : s3_Screen::kPlierTablet).holds(p)) dropPlier();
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
  chip.transform.localPosition = kChipCorner;
  chip.transform.setLocalEulerAngles({0.f, 0.f, -90.f});
  kit::showWhite(e, "chip_pointer", 0.f);
  if (s3_Screen* c = controller(e)) c->moveChip(chip);
}

void s3_drag::dropPlier() {
  eng::Engine& e = engine();
  eng::GameObject& plier = gameObject();
  const bool isLaptop = s3_Screen::laptop();
  removeWithCollider();
  TaskFeedback::click(e);
  e.tweens().kill(plier);
  if (auto* s = ownSprite()) s->sortingOrder = kPlacedOrder;
  setJawOrder(kJawHeld);
  plier.transform.localPosition = isLaptop ? Vec3(1.61f, -1.58f, 0.f) : Vec3(0.26f, -2.6f, 0.f);
  plier.transform.setLocalEulerAngles({0.f, 0.f, isLaptop ? -47.f : -54.f});
  // From here the screen goes wherever the plier goes.
  if (eng::GameObject* screen = game::need(e, "screen")) screen->transform.setParent(&plier.transform, true);
  kit::showWhite(e, "arrw1", 0.f);
  if (s3_Screen* c = controller(e)) c->plier(plier);
}

void s3_drag::onRelease() {
  const eng::GameObject& o = gameObject();
  if (named(o, "chip")) {
    putBack("chip_pointer");
  } else if (named(o, "item1")) {
    putBack("arrw1");
    setJawOrder(kJawIdle);
  } else if (named(o, "item2")) {
    putBack(driverHint());
    engine().log().info(s3_Screen::laptop() ? "d" : "e");
    setTrigger("col", false);
  }
}
