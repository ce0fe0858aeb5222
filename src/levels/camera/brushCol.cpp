/*
 * Fades dust under the brush in onTriggerStay and starts the screwdriver's spin in onTriggerEnter;
 * the object's tag and the touching collider keep the two jobs apart. A spot's progress lives in
 * its sprite's alpha, while check and check2 limit the completion and the sound's start to once
 * per contact. A screw's outcome comes later, when the spin ends and showNextScrew or
 * showNextCamScrew hands control to Camera_s.
 */
#include "levels/camera/brushCol.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/DetectorSupport.h"
#include "levels/camera/Camera_s.h"
#include "levels/camera/camera_drag.h"
#include "levels/camera/ScrewDriving.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

ENG_REFLECT(brushCol) {
  ENG_FIELDS(brushCol, check, check2);
  ENG_METHODS(brushCol, showNextScrew, showNextCamScrew);
}

namespace {
SoundManager* sound(eng::Engine& e) {
  if (!SoundManager::instance) game::reportMissing(e, "a SoundManager");
  return SoundManager::instance;
}
}  // namespace

void brushCol::onTriggerStay(eng::BoxCollider& other) {
  eng::GameObject& spot = gameObject();
  if (&other != bristles.get() || spot.tag != "dirt") return;
  eng::Engine& e = engine();
  auto* sprite = spot.getComponent<eng::SpriteRenderer>();
  if (!sprite) return game::reportMissing(e, "a sprite on the dust spot \"" + spot.name + "\"");
  // Each contact step takes 0.009 off the alpha: a spot at 0.5 needs 56 steps to reach 0, and the
  // step after that completes it.
  if (sprite->color.a > 0) {
    if (check2) {
      if (SoundManager* s = sound(e)) s->PlayLoop(s->brushSound);
      check2 = false;
    }
    // Kept at 0 rather than below; the next step completes the spot either way.
    sprite->color = eng::Color(1.f, 1.f, 1.f, std::max(0.f, sprite->color.a - kBrushStep));
    return;
  }
  if (check) {
    if (cleaned) spot.transform.setParent(&cleaned->transform, true);
    TaskFeedback::full(e);
    if (SoundManager* s = sound(e)) s->StopLoop();
    check = false;
  }
  check2 = true;
  kit::switchOff(spot, this);
}

// Rearms both flags, so the sound starts again on the next rub. The alpha is left alone, so a
// half-cleaned spot goes on from where it was.
void brushCol::onTriggerExit(eng::BoxCollider&) {
  if (SoundManager* s = sound(engine())) s->StopLoop();
  check = true;
  check2 = true;
}

void brushCol::onTriggerEnter(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  if (!kit::contactIs(*this, other, screws.driverTip ? &screws.driverTip->gameObject() : nullptr)) return;
  GameManager& gm = GameManager::Instance();
  eng::GameObject& screw = gameObject();
  const bool front = gm.screwDriverCheck;
  // A front screw going back in turns on its slot, where it now shows.
  const bool out = !front || gm.camScrews;
  // `out` is captured by value, so the callback follows the choice made at contact even if
  // GameManager's flags change during the spin. With screwDriverCheck set and camScrews clear, for
  // example, the slot turns and showNextCamScrew follows.
  if (!camera::driveScrew(*this, screws, screw, out ? &screw : screws.frontSlots[gm.toolCount],
                          [this, out] { out ? showNextScrew() : showNextCamScrew(); }))
    return;
  if (!front) TaskFeedback::cheerUp(engine());
  kit::playScrewLoop(engine());
}

void brushCol::showNextScrew() {
  eng::Engine& e = engine();
  kit::stopLoop(e);
  if (screws.controller) screws.controller->rePos();
  TaskFeedback::particlesAlone(e);
}

void brushCol::showNextCamScrew() {
  eng::Engine& e = engine();
  if (screws.controller) screws.controller->rePosScrewDriver();
  TaskFeedback::particlesAlone(e);
}
