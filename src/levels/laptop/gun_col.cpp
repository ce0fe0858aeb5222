/*
 * Solders one socket at a time by raising the alpha of its solder sprite on every physics step of
 * contact. GameManager's toolCount names the socket that is due; onTriggerStay ignores other
 * contacts and passes a full spot to finishSpot, which moves toolCount on, so the same test then
 * waits for the next socket. smokeCheck in GameManager and check2 here are one-shot permissions
 * for the flare and the spark loop: contact uses them up, leaving or finishing a spot renews them.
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

ENG_REFLECT(gun_col) {
  r.field("check", &gun_col::check);
  r.field("check2", &gun_col::check2);
}

namespace {

// The last toolCount that still names a socket; one more means that all are soldered.
constexpr int kLastSpot = s4_Chips::kChips;

eng::ParticleSystem* flareOf(eng::Engine& e) { return game::needComponent<eng::ParticleSystem>(e, "flare"); }

// The flare's first child is its puff of smoke.
eng::ParticleSystem* puffOf(eng::Engine& e) {
  eng::GameObject* flare = game::need(e, "flare");
  if (!flare || flare->transform.childCount() == 0) return nullptr;
  return flare->transform.child(0)->gameObject().getComponent<eng::ParticleSystem>();
}

void stopFlare(eng::Engine& e) {
  if (auto* f = flareOf(e)) f->stop();
}

eng::SpriteRenderer* solderOf(eng::GameObject& slot) {
  if (slot.transform.childCount() == 0) return nullptr;
  return slot.transform.child(0)->gameObject().getComponent<eng::SpriteRenderer>();
}

}  // namespace

std::vector<kit::NameNeed> gun_col::sceneNeeds() {
  using namespace kit;
  return {
      object("s4_Chips").carrying("s4_Chips"),
      object("gun"),
      object("flare").carrying("ParticleSystem"),
      numbered("part", 1, kLastSpot, "a").carrying("BoxCollider"),
      someComponent("SoundManager"),
  };
}

// Both flags default to false, and until they are raised contact starts no spark loop and a full
// spot does not advance toolCount.
void gun_col::start() {
  check = true;
  check2 = true;
}

void gun_col::onTriggerStay(eng::BoxCollider& other) {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  kit::logTrigger(*this);
  if (!kit::contactIs(*this, other, "part" + std::to_string(gm.toolCount) + "a")) return;
  if (check2 && SoundManager::instance) {
    SoundManager::instance->PlayLoop(SoundManager::instance->sparkSound);
    check2 = false;
  }
  // The spark loop above starts under any object name, but the flare and the soldering belong to
  // "col".
  if (gameObject().name != "col") return;
  if (gm.smokeCheck) {
    if (auto* flare = flareOf(e); flare && !flare->isPlaying()) {
      flare->play();
      if (auto* puff = puffOf(e)) puff->play();
    }
    gm.smokeCheck = false;
  }
  eng::GameObject& slot = other.gameObject();
  eng::SpriteRenderer* solder = solderOf(slot);
  if (!solder) return game::reportMissing(e, "the solder sprite under \"" + slot.name + "\"");
  // From alpha 0, 111 steps give about 0.999 and the 112th about 1.008, so the 113th is the one
  // that goes on to finishSpot.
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
  // Must come before toolCount advances, or the next spot's hint would be hidden instead.
  kit::showWhite(e, s4_Chips::gunHint(gm.toolCount), 0.f);
  stopFlare(e);
  if (auto* puff = puffOf(e)) puff->play();
  gm.smokeCheck = true;
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  // Lowered while the count moves on and raised again at the end: a nested call would find it
  // false and leave toolCount alone.
  if (check) {
    gm.toolCount += 1;
    check = false;
    e.log().info(std::to_string(gm.toolCount));
    if (gm.toolCount <= kLastSpot) {
      kit::showWhite(e, s4_Chips::gunHint(gm.toolCount), 1.f);
    } else {
      e.log().info("end");
      // The iron leaves the finger even while it is still held.
      if (eng::GameObject* gun = game::need(e, "gun")) kit::takeFromHand(*gun);
      if (auto* screws = getComponent<CollisionScript>()) e.destroy(*screws);
      kit::switchOff(gameObject(), nullptr);
      stopFlare(e);
      if (auto* puff = puffOf(e)) puff->stop();
      if (s4_Chips* c = game::needComponent<s4_Chips>(e, "s4_Chips")) c->gunOut();
    }
  }
  check = true;
  check2 = true;
  TaskFeedback::brief(e);
}

// The collider is not looked at, so leaving any of them stops the effects; the next step on the
// due spot starts them again.
void gun_col::onTriggerExit(eng::BoxCollider&) {
  eng::Engine& e = engine();
  stopFlare(e);
  if (SoundManager::instance) SoundManager::instance->StopLoop();
  check2 = true;
  GameManager::Instance().smokeCheck = true;
}
