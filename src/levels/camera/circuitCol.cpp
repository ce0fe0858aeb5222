/*
 * Checks that the touching collider and the screw's number are the right ones, fixes the
 * screwdriver on the screw and starts two spins. The end of the screwdriver's spin calls
 * showNextScrew, which gives the feedback and hands over to the controller.
 */
#include "levels/camera/circuitCol.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "levels/camera/Camera_s.h"
#include "levels/camera/brushCol.h"
#include "levels/camera/camera_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Tween.h"

ENG_REFLECT(circuitCol) { r.method("showNextScrew", &circuitCol::showNextScrew); }

std::vector<kit::NameNeed> circuitCol::sceneNeeds() {
  using namespace kit;
  return {object("Camera").carrying("Camera_s"), object("screwdriver"), numbered("arrw_", 1, 4).carrying("SpriteRenderer"),
          numbered("screw_", 1, 4, "a"), object("task").carrying("ParticleSystem").carrying("AudioSource"),
          someComponent("SoundManager")};
}

void circuitCol::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  if (!kit::contactIs(*this, other, "drivercol")) return;
  eng::Engine& e = engine();
  const int n = GameManager::Instance().toolCount;
  eng::GameObject& screw = gameObject();
  // With toolCount at 2 only "screw_2" passes. A count outside 1 to kCircuitScrews stops here,
  // before it can pick a snap position.
  if (n < 1 || n > Camera_s::kCircuitScrews || screw.name != "screw_" + std::to_string(n)) return;
  eng::GameObject* driver = game::need(e, "screwdriver");
  if (!driver) return;
  kit::takeFromHand(*driver);
  kit::switchOff(screw, nullptr);
  driver->transform.localPosition = eng::Vec3(camera::driverSnap(false, n), 0.f);
  kit::showWhite(e, "arrw_" + std::to_string(n), 0.f);
  // Both spins make three full turns (1080 degrees) in 0.7 s, so they end together. Only this one
  // carries the story on, so a missing slot does not hold it up.
  e.tweens().rotateAdd(*driver, {0.f, 1080.f, 0.f}, 0.7f).setEase(eng::Ease::Linear).onComplete(this, &circuitCol::showNextScrew);
  if (eng::GameObject* slot = game::need(e, screw.name + "a"))
    e.tweens().rotateAdd(*slot, {0.f, 0.f, 1080.f}, 0.7f).setEase(eng::Ease::Linear);
}

void circuitCol::showNextScrew() {
  eng::Engine& e = engine();
  TaskFeedback::full(e);
  if (Camera_s* c = camera::controller(e)) c->rePosAgain();
}
