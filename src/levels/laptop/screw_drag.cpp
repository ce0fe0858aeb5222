/*
 * Drags the screwdriver "item1" onto the screw due next and leaves it there for s2_Battery to
 * turn. The shared flag towel picks the side: while it is true, the right screw and "arrw1" apply;
 * reaching the right screw sets it to false, which selects the left screw and "arrw2".
 */
#include "levels/laptop/screw_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "levels/laptop/s2_Battery.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Tween.h"

ENG_REFLECT(screw_drag) { r.base<kit::DragBase>(); }

namespace {
bool isDriver(const eng::GameObject& o) { return o.name == "item1"; }
const char* driverHint() { return GameManager::Instance().towel ? "arrw1" : "arrw2"; }
}  // namespace

std::vector<kit::NameNeed> screw_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("s2_Battery").carrying("s2_Battery"),
      numbered("arrw", 1, 2).carrying("SpriteRenderer"),
  };
}

void screw_drag::onPress() {
  if (isDriver(gameObject())) pickUp(driverHint());
}

void screw_drag::onDragFrame() {
  if (!isDriver(gameObject())) return;
  const bool right = GameManager::Instance().towel;
  if (!(right ? s2_Battery::kRightScrew : s2_Battery::kLeftScrew).holds(transform().position())) return;
  eng::Engine& e = engine();
  eng::GameObject& driver = gameObject();
  removeWithCollider();
  e.tweens().kill(driver);
  driver.transform.localScale = {1.f, 1.f, 1.f};
  // Must run before towel changes below, since driverHint reads the flag and would then name the
  // other arrow.
  kit::showWhite(e, driverHint(), 0.f);
  driver.transform.localPosition = right ? s2_Battery::kOnRightScrew : s2_Battery::kOnLeftScrew;
  if (auto* c = game::needComponent<s2_Battery>(e, "s2_Battery")) c->driverRotateAgain(driver);
  if (right) GameManager::Instance().towel = false;
}

void screw_drag::onRelease() {
  if (isDriver(gameObject())) putBack(driverHint());
}
