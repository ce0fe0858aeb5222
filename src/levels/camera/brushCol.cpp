/*
 * Handles two kinds of contact with one component: a brush wearing away dust, and a screwdriver
 * reaching a screw. Dust loses alpha on each stay call until it is gone, with check and check2
 * keeping the feedback and the brush sound from repeating. A screw contact is matched against
 * GameManager's toolCount and screwDriverCheck, then the driver is placed and spun. When the spin
 * completes, a callback tells the camera controller to go on.
 */
#include "levels/camera/brushCol.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "levels/camera/Camera_s.h"
#include "levels/camera/camera_drag.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

ENG_REFLECT(brushCol) {
  r.field("check", &brushCol::check);
  r.field("check2", &brushCol::check2);
  r.method("showNextScrew", &brushCol::showNextScrew);
  r.method("showNextCamScrew", &brushCol::showNextCamScrew);
}

namespace camera {

// n counts from 1 and isn't range-checked here, so the caller must do it: n = 2 with frontScrews
// reads index 1, (0.8, -0.44).
eng::Vec2 driverSnap(bool frontScrews, int n) {
  static const eng::Vec2 front[2] = {{-1.47f, -0.44f}, {0.8f, -0.44f}};
  static const eng::Vec2 circuit[4] = {{-2.95f, -0.07f}, {-2.12f, -1.43f}, {0.91f, 0.46f}, {-0.46f, -1.77f}};
  const auto i = static_cast<std::size_t>(n - 1);
  return frontScrews ? front[i] : circuit[i];
}

}  // namespace camera

std::vector<kit::NameNeed> brushCol::sceneNeeds() {
  using namespace kit;
  return {object("Camera").carrying("Camera_s"), object("dirt"), object("screwdriver"),
          object("drivercol").carrying("BoxCollider"), object("brushcol").carrying("BoxCollider"),
          numbered("pointer_", 1, 2).carrying("SpriteRenderer"), numbered("arrw_", 1, 4).carrying("SpriteRenderer"),
          numbered("screw", 1, 2, "a"), object("task").carrying("ParticleSystem").carrying("AudioSource"),
          someComponent("SoundManager")};
}

namespace {
SoundManager* sound(eng::Engine& e) {
  if (!SoundManager::instance) game::reportMissing(e, "a SoundManager");
  return SoundManager::instance;
}
}  // namespace

void brushCol::onTriggerStay(eng::BoxCollider& other) {
  eng::GameObject& spot = gameObject();
  if (other.gameObject().name != "brushcol" || spot.tag != "dirt") return;
  eng::Engine& e = engine();
  auto* sprite = spot.getComponent<eng::SpriteRenderer>();
  if (!sprite) return game::reportMissing(e, "a sprite on the dust spot \"" + spot.name + "\"");
  // A spot whose alpha is less than one step drops to exactly 0 and returns; the following stay
  // call finds 0 and falls through to the completion below.
  if (sprite->color.a > 0) {
    // Starts the loop once per stroke, as this runs on every stay call.
    if (check2) {
      if (SoundManager* s = sound(e)) s->PlayLoop(s->brushSound);
      check2 = false;
    }
    // Kept at 0 rather than below; the next step completes the spot either way.
    sprite->color = eng::Color(1.f, 1.f, 1.f, std::max(0.f, sprite->color.a - kBrushStep));
    return;
  }
  // Moving the spot under "dirt" and giving feedback must happen once, so check is cleared until
  // the brush leaves.
  if (check) {
    if (eng::GameObject* dirt = game::need(e, "dirt")) spot.transform.setParent(&dirt->transform, true);
    TaskFeedback::full(e);
    if (SoundManager* s = sound(e)) s->StopLoop();
    check = false;
  }
  check2 = true;
  kit::switchOff(spot, this);
}

// Rearms both flags, so a spot left half clean starts the brush sound again at the next stroke.
void brushCol::onTriggerExit(eng::BoxCollider&) {
  if (SoundManager* s = sound(engine())) s->StopLoop();
  check = true;
  check2 = true;
}

void brushCol::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  if (!kit::contactIs(*this, other, "drivercol")) return;
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  const int n = gm.toolCount;
  eng::GameObject& screw = gameObject();
  const bool front = gm.screwDriverCheck;
  // Only the screw whose turn it is reacts: with toolCount 2, that is "screw2" in the front series
  // and "screw_2" in the circuit series. The range test also protects the table lookup in
  // driverSnap.
  if (front ? (n < 1 || n > Camera_s::kFrontScrews || screw.name != "screw" + std::to_string(n))
            : (n < 1 || n > Camera_s::kCircuitScrews || screw.name != "screw_" + std::to_string(n)))
    return;
  eng::GameObject* driver = game::need(e, "screwdriver");
  if (!driver) return;
  kit::takeFromHand(*driver);
  if (!front) {
    kit::switchOff(screw, nullptr);
    TaskFeedback::cheerUp(e);
  }
  driver->transform.localPosition = eng::Vec3(camera::driverSnap(front, n), 0.f);
  kit::showWhite(e, (front ? "pointer_" : "arrw_") + std::to_string(n), 0.f);
  // A front screw going back in turns on its slot, where it now shows.
  const bool out = !front || gm.camScrews;
  // 1080 degrees is three full turns. The next step waits for this tween, so the driver stays on
  // the screw until the turning ends.
  e.tweens()
      .rotateAdd(*driver, {0.f, 1080.f, 0.f}, 0.7f)
      .setEase(eng::Ease::Linear)
      .onComplete(this, out ? &brushCol::showNextScrew : &brushCol::showNextCamScrew);
  eng::GameObject* turning = out ? &screw : game::need(e, screw.name + "a");
  if (turning) e.tweens().rotateAdd(*turning, {0.f, 0.f, 1080.f}, 0.7f).setEase(eng::Ease::Linear);
  kit::playScrewLoop(e);
}

// Reached for circuit screws and for front screws coming out.
void brushCol::showNextScrew() {
  eng::Engine& e = engine();
  kit::stopLoop(e);
  if (Camera_s* c = camera::controller(e)) c->rePos();
  TaskFeedback::particlesAlone(e);
}

// Reached only for front screws going back in, which continue through a different controller step.
void brushCol::showNextCamScrew() {
  eng::Engine& e = engine();
  if (Camera_s* c = camera::controller(e)) c->rePosScrewDriver();
  TaskFeedback::particlesAlone(e);
}
