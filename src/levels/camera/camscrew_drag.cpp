/*
 * Carries a front screw to the slot named after it with an added "a" (screw1 goes to screw1a),
 * settles it there with the step shared by the camera drags, and asks the controller for the
 * screwdriver at each landing.
 */
#include "levels/camera/camscrew_drag.h"

#include "core/SceneLookup.h"
#include "levels/camera/Camera_s.h"
#include "levels/camera/camera_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

ENG_REFLECT(camscrew_drag) { r.base<kit::DragBase>(); }

std::vector<kit::NameNeed> camscrew_drag::sceneNeeds() {
  using namespace kit;
  return {object("Camera").carrying("Camera_s"), numbered("screw", 1, 2, "a").carrying("SpriteRenderer"),
          object("task").carrying("ParticleSystem").carrying("AudioSource"), someComponent("SoundManager")};
}

void camscrew_drag::onPress() { pickUp(gameObject().name + "a"); }

void camscrew_drag::onDragFrame() {
  eng::Engine& e = engine();
  eng::GameObject& screw = gameObject();
  const std::string slotName = screw.name + "a";
  if (!slotReached(screw.name, slotName)) return;
  eng::GameObject* slot = game::need(e, slotName);
  // Without a slot nothing is hidden and the controller is not called.
  if (!slot) return;
  camera::settleOnSlot(screw, *slot, 1.f);
  if (Camera_s* c = camera::controller(e)) c->screwDriver();
}

void camscrew_drag::onRelease() { putBack(gameObject().name + "a"); }
