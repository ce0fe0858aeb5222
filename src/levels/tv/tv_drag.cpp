#include "levels/tv/tv_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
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

void placeOnSlot(eng::GameObject& part, const std::string& slot, std::string_view parent, eng::Ease ease) {
  eng::Engine& e = part.engine();
  kit::takeFromHand(part);
  if (eng::GameObject* holder = game::need(e, parent)) part.transform.setParent(&holder->transform);
  kit::showWhite(part, 0.f);
  if (eng::GameObject* s = game::need(e, slot)) {
    kit::showWhite(*s, 1.f);
    e.tweens().scale(*s, {1.f, 1.f, 1.f}, 0.4f).setEase(ease);
  }
  TaskFeedback::full(e);
}

}  // namespace tvkit

std::vector<kit::NameNeed> tv_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("TV").carrying("TV"),
      object("col").carrying("BoxCollider"),
      object("guncol").carrying("BoxCollider"),
      numbered("pointer_", 1, 4).carrying("SpriteRenderer"),
      numbered("chip", 1, 3, "a").carrying("SpriteRenderer"),
      object("chipsFixed"),
      numbered("arrw_", 1, 3).carrying("SpriteRenderer"),
      numbered("pointer", 1, 3).carrying("SpriteRenderer"),
      object("arrw1").carrying("SpriteRenderer"),
      object("task").carrying("ParticleSystem").carrying("AudioSource"),
      someComponent("SoundManager"),
  };
}

tv_drag::Kind tv_drag::kind() const {
  const eng::GameObject& o = gameObject();
  if (o.name == "item1") return Kind::Driver;
  if (o.tag == "chips") return Kind::Chip;
  if (o.name == "gun") return Kind::Gun;
  if (o.name == "newscreen") return Kind::Screen;
  return Kind::None;
}

std::string tv_drag::driverHint() const { return "pointer_" + std::to_string(GameManager::Instance().toolCount); }

std::string tv_drag::gunHint() const {
  const GameManager& gm = GameManager::Instance();
  return (gm.arrwCheck ? "arrw_" : "pointer") + std::to_string(gm.gun2Count);
}

std::optional<eng::Vec3> tv_drag::hintTarget() const {
  switch (kind()) {
    case Kind::Driver: return hintPlace(driverHint());
    case Kind::Chip: return hintPlace(gameObject().name + "a");
    case Kind::Gun: return hintPlace(gunHint());
    case Kind::Screen: return hintPlace("arrw1");
    case Kind::None: break;
  }
  return std::nullopt;
}

void tv_drag::onPress() {
  switch (kind()) {
    case Kind::Driver:
      pickUp(driverHint());
      setTrigger("col", true);
      break;
    case Kind::Chip: pickUp(gameObject().name + "a", 0.5f); break;
    case Kind::Gun:
      pickUp(gunHint());
      setTrigger("guncol", true);
      break;
    case Kind::Screen: pickUp("arrw1"); break;
    case Kind::None: break;
  }
}

void tv_drag::onDragFrame() {
  eng::GameObject& o = gameObject();
  if (kind() == Kind::Chip) {
    const std::string slot = o.name + "a";
    if (slotReached(o.name, slot)) tvkit::placeOnSlot(o, slot, "chipsFixed", eng::Ease::OutElastic);
  } else if (kind() == Kind::Screen) {
    if (!insideRect(transform().position(), kScreenXMin, kScreenXMax, kScreenYMin, kScreenYMax)) return;
    eng::Engine& e = engine();
    TV* controller = game::needComponent<TV>(e, "TV");
    kit::takeFromHand(o);
    kit::showWhite(o, 0.f);
    kit::showWhite(e, "arrw1", 0.f);
    if (controller) controller->newScreenDisplay();
  }
}

void tv_drag::onRelease() {
  switch (kind()) {
    case Kind::Driver:
      putBack(driverHint());
      setTrigger("col", false);
      break;
    case Kind::Chip: putBack(gameObject().name + "a"); break;
    case Kind::Gun:
      putBack(gunHint());
      setTrigger("guncol", false);
      break;
    case Kind::Screen: putBack("arrw1"); break;
    case Kind::None: break;
  }
}
