#include "levels/laptop/s4_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/laptop/s4_Chips.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

ENG_REFLECT(s4_drag) { r.base<kit::DragBase>(); }

namespace {

constexpr float kSlotShownWhileHeld = 0.5f;

s4_Chips* controller(eng::Engine& e) { return game::needComponent<s4_Chips>(e, "s4_Chips"); }

void enableTip(eng::Engine& e, bool on) {
  if (auto* box = game::needComponent<eng::BoxCollider>(e, "col")) box->setEnabled(on);
}

}  // namespace

std::vector<kit::NameNeed> s4_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("s4_Chips").carrying("s4_Chips"),
      object("chips"),
      object("col").carrying("BoxCollider"),
      numbered("arrw", 1, s4_Chips::kChips).carrying("SpriteRenderer").onlyFor("laptop"),
      numbered("pointer", 1, s4_Chips::kChips).carrying("SpriteRenderer").onlyFor("tablet"),
      object("task").carrying("ParticleSystem"),
      someComponent("SoundManager"),
  };
}

bool s4_drag::isChip() const { return gameObject().tag == "parts"; }
bool s4_drag::isGun() const { return gameObject().name == "gun"; }

std::optional<eng::Vec3> s4_drag::hintTarget() const {
  if (isChip()) return hintPlace(slotName());
  if (isGun()) return hintPlace(s4_Chips::gunHint(GameManager::Instance().toolCount));
  if (VoltmeterCheck::isProbe(gameObject())) return hintPlace(s4_Chips::kMeter.wireHint);
  return std::nullopt;
}

void s4_drag::onPress() {
  eng::Engine& e = engine();
  TaskFeedback::click(e);
  const eng::GameObject& o = gameObject();
  if (isChip()) {
    pickUp(slotName(), kSlotShownWhileHeld);
    enableTip(e, true);
  } else if (isGun()) {
    pickUp(s4_Chips::gunHint(GameManager::Instance().toolCount));
    setTrigger("col", true);
    GameManager::Instance().smokeCheck = true;
  } else if (VoltmeterCheck::isProbe(o)) {
    pickUp(s4_Chips::kMeter.wireHint);
  }
}

void s4_drag::onDragFrame() {
  eng::GameObject& o = gameObject();
  if (isChip()) {
    if (slotReached(o.name, slotName())) placeChip();
  } else if (VoltmeterCheck::isProbe(o)) {
    if (s4_Chips::kMeter.wireZone.holds(transform().position())) {
      removeWithCollider();
      if (s4_Chips* c = controller(engine())) c->probeFixed(o);
    }
  }
}

// slotReached has already removed this component: the chip is out of the hand for good.
void s4_drag::placeChip() {
  eng::Engine& e = engine();
  eng::GameObject& chip = gameObject();
  if (auto* box = chip.getComponent<eng::BoxCollider>()) e.destroy(*box);
  e.tweens().kill(chip);  // its paused pulse
  if (eng::GameObject* chips = game::need(e, "chips")) chip.transform.setParent(&chips->transform, true);
  if (eng::GameObject* slot = game::need(e, slotName())) {
    e.tweens().scale(*slot, {1.f, 1.f, 1.f}, 0.7f).setEase(eng::Ease::OutElastic);
    kit::showWhite(*slot, 1.f);
  }
  // The socket's sprite now shows the chip in place.
  kit::showWhite(chip, 0.f);
  TaskFeedback::brief(e);
}

void s4_drag::onRelease() {
  eng::Engine& e = engine();
  const eng::GameObject& o = gameObject();
  if (isChip()) {
    putBack(slotName());
    enableTip(e, false);
  } else if (isGun()) {
    putBack(s4_Chips::gunHint(GameManager::Instance().toolCount));
    setTrigger("col", false);
  } else if (VoltmeterCheck::isProbe(o)) {
    putBack(s4_Chips::kMeter.wireHint);
  }
}
