#include "levels/laptop/s2_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/Controls.h"
#include "levels/laptop/s2_Battery.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using eng::Vec3;

ENG_REFLECT(s2_drag) { r.base<kit::DragBase>(); }

namespace {

constexpr Vec3 kBatteryInBay{-0.18f, 0.49f, 0.f};
constexpr Vec3 kLidOnBay{-0.19f, 1.f, 0.f};
constexpr int kBatteryOrder = 6, kLidOrder = 7;

s2_Battery* controller(eng::Engine& e) { return game::needComponent<s2_Battery>(e, "s2_Battery"); }

}  // namespace

std::vector<kit::NameNeed> s2_drag::sceneNeeds() {
  using namespace kit;
  return {
      object("s2_Battery").carrying("s2_Battery"),
      numbered("arrw", 1, 3).carrying("SpriteRenderer"),
      numbered("hit", 2, 2).carrying("ParticleSystem"),
      someComponent("SoundManager"),
  };
}

const char* s2_drag::hint() const {
  const std::string& name = gameObject().name;
  if (name == "item1") return GameManager::Instance().towel ? "arrw1" : "arrw2";
  if (VoltmeterCheck::isProbe(gameObject())) return s2_Battery::kMeter.wireHint;
  if (name == "newBattery" || name == "lid") return "arrw3";
  return nullptr;
}

std::optional<eng::Vec3> s2_drag::hintTarget() const {
  if (const char* h = hint()) return hintPlace(h);
  return std::nullopt;
}

void s2_drag::onPress() {
  TaskFeedback::click(engine());
  if (const char* h = hint()) pickUp(h);
}

void s2_drag::onDragFrame() {
  const Vec3 p = transform().position();
  const std::string& name = gameObject().name;
  if (name == "item1") {
    const bool right = GameManager::Instance().towel;
    if ((right ? s2_Battery::kRightScrew : s2_Battery::kLeftScrew).holds(p)) dropDriver(right);
  } else if (VoltmeterCheck::isProbe(gameObject())) {
    if (s2_Battery::kMeter.wireZone.holds(p)) {
      eng::GameObject& probe = gameObject();
      removeWithCollider();
      if (s2_Battery* c = controller(engine())) c->probeFixed(probe);
    }
  } else if (name == "newBattery" || name == "lid") {
    if (s2_Battery::kBay.holds(p)) dropInBay(name == "newBattery");
  }
}

void s2_drag::dropDriver(bool rightScrew) {
  eng::Engine& e = engine();
  eng::GameObject& driver = gameObject();
  const char* h = hint();
  removeWithCollider();
  e.tweens().kill(driver);
  driver.transform.localScale = {1.f, 1.f, 1.f};
  TaskFeedback::click(e);
  kit::showWhite(e, h, 0.f);
  driver.transform.localPosition = rightScrew ? s2_Battery::kOnRightScrew : s2_Battery::kOnLeftScrew;
  if (s2_Battery* c = controller(e)) c->driverRotate(driver);
  if (rightScrew) GameManager::Instance().towel = false;
}

void s2_drag::dropInBay(bool battery) {
  eng::Engine& e = engine();
  eng::GameObject& part = gameObject();
  removeWithCollider();
  e.tweens().kill(part);
  part.transform.localScale = {1.f, 1.f, 1.f};
  part.transform.localPosition = battery ? kBatteryInBay : kLidOnBay;
  if (auto* s = part.getComponent<eng::SpriteRenderer>()) s->sortingOrder = battery ? kBatteryOrder : kLidOrder;
  if (battery) {
    TaskFeedback::cheerUp(e);
    kit::playParticles(e, "hit2");
  } else {
    TaskFeedback::click(e);
  }
  kit::showWhite(e, "arrw3", 0.f);
  s2_Battery* c = controller(e);
  if (!c) return;
  if (battery) c->showLid();
  else c->showScrews();
}

void s2_drag::onRelease() {
  if (const char* h = hint()) putBack(h);
}
