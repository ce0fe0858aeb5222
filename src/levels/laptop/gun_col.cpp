/*
 * Turns contact between the iron's tip and the spot due into soldering progress. Physics contacts
 * arrive in onTriggerStay, which starts the sound and flare once, raises the solder's alpha step
 * by step and hands a full spot to finishSpot; onTriggerExit stops the effects but keeps the
 * alpha. GameManager holds the shared state: toolCount picks the spot due, smokeCheck lets the
 * flare start, and start() sets neither.
 */
#include "levels/laptop/gun_col.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "core/TaskFeedback.h"
#include "kit/CollisionScript.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "levels/laptop/s4_Chips.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

ENG_REFLECT(gun_col) {}

namespace {

constexpr int kLastSpot = s4_Chips::kChips;

// Null when the slot has no child or its first child has no sprite; onTriggerStay then reports it
// and the spot cannot fill.
eng::SpriteRenderer* solderOf(eng::GameObject& slot) {
  if (slot.transform.childCount() == 0) return nullptr;
  return slot.transform.child(0)->gameObject().getComponent<eng::SpriteRenderer>();
}

}  // namespace

eng::ParticleSystem* gun_col::puff() const {
  if (!flare || flare->transform().childCount() == 0) return nullptr;
  return flare->transform().child(0)->gameObject().getComponent<eng::ParticleSystem>();
}

void gun_col::stopFlare() {
  if (flare) flare->stop();
}

void gun_col::start() {
  check = true;
  check2 = true;
}

void gun_col::onTriggerStay(eng::BoxCollider& other) {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  kit::logTrigger(*this);
  const auto* due = spots.at(gm.toolCount);
  if (!due || !kit::contactIs(*this, other, due->name())) return;
  // check2 keeps the loop from restarting on each physics step; leaving or finishing a spot sets
  // it again.
  if (check2 && SoundManager::instance) {
    SoundManager::instance->PlayLoop(SoundManager::instance->sparkSound);
    check2 = false;
  }
  if (gameObject().name != "col") return;
  if (gm.smokeCheck) {
    if (flare && !flare->isPlaying()) {
      flare->play();
      if (auto* smoke = puff()) smoke->play();
    }
    gm.smokeCheck = false;
  }
  eng::GameObject& slot = other.gameObject();
  eng::SpriteRenderer* solder = solderOf(slot);
  if (!solder) return game::reportMissing(e, "the solder sprite under \"" + slot.name + "\"");
  // From alpha 0, 111 steps of 0.009 give 0.999 and the 112th gives 1.008; the contact step after
  // that finishes the spot.
  if (solder->color.a < 1.f) {
    solder->color = eng::Color(1.f, 1.f, 1.f, solder->color.a + kSolderStep);
    return;
  }
  finishSpot(slot);
}

void gun_col::finishSpot(eng::GameObject& slot) {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  if (auto* box = slot.getComponent<eng::BoxCollider>()) e.destroy(*box);
  // Hidden before toolCount moves on, shown again after it.
  kit::showWhite(controller->gunHint(), 0.f);
  stopFlare();
  if (auto* smoke = puff()) smoke->play();
  gm.smokeCheck = true;
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  if (check) {
    gm.toolCount += 1;
    check = false;
    e.log().info(std::to_string(gm.toolCount));
    if (gm.toolCount <= kLastSpot) {
      kit::showWhite(controller->gunHint(), 1.f);
    } else {
      e.log().info("end");
      // The iron leaves the finger even while it is still held.
      if (gun) kit::takeFromHand(*gun);
      if (auto* screws = getComponent<CollisionScript>()) e.destroy(*screws);
      kit::switchOff(gameObject(), nullptr);
      stopFlare();
      // Stops the puff that was started above for the finished spot.
      if (auto* smoke = puff()) smoke->stop();
      controller->gunOut();
    }
  }
  check = true;
  check2 = true;
  TaskFeedback::brief(e);
}

void gun_col::onTriggerExit(eng::BoxCollider&) {
  stopFlare();
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  check2 = true;
  GameManager::Instance().smokeCheck = true;
}
