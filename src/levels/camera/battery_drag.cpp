/*
 * Follows a dragged part until it reaches the slot named after it with an "a" added, so
 * "newbattery3" belongs on "newbattery3a". Arrival is tested during the drag, not on release; a
 * release just puts the part back. A drop then hands control to the camera controller.
 */
#include "levels/camera/battery_drag.h"

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "levels/camera/Camera_s.h"
#include "levels/camera/camera_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

ENG_REFLECT(battery_drag) { r.base<kit::DragBase>(); }

std::vector<kit::NameNeed> battery_drag::sceneNeeds() {
  using namespace kit;
  return {object("Camera").carrying("Camera_s"), numbered("newbattery", 1, 6, "a").carrying("SpriteRenderer"),
          object("newlida").carrying("SpriteRenderer"),
          object("task").carrying("ParticleSystem").carrying("AudioSource"), someComponent("SoundManager")};
}

void battery_drag::onPress() { pickUp(gameObject().name + "a", 0.3f); }

void battery_drag::onDragFrame() {
  eng::Engine& e = engine();
  eng::GameObject& part = gameObject();
  const std::string slotName = part.name + "a";
  if (!slotReached(part.name, slotName)) return;
  // Without its collider the dropped part can't be pressed again; its slot fades in as its
  // replacement.
  if (auto* box = part.getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::showWhite(part, 0.f);
  TaskFeedback::full(e);
  if (eng::GameObject* slot = game::need(e, slotName)) e.tweens().color(*slot, eng::kWhite, 1.f);
  Camera_s* c = camera::controller(e);
  if (!c) return;
  // batteryCheck tells a cell from the lid, since both run this same code.
  if (GameManager::Instance().batteryCheck) c->nextBattery();
  else c->frontCamFace();
}

void battery_drag::onRelease() { putBack(gameObject().name + "a"); }
