/*
 * Fills in a row of solder points one after another for whichever detector passes its series.
 * solderStay accepts only the point numbered by GameManager's gun2Count; once that point is
 * opaque, finishPoint raises the count and opens the next point, or ends the series and calls
 * `done`. The flag smokeCheck is true while the flare waits to be started. A series therefore
 * needs gun2Count at 1 and smokeCheck true before it begins.
 */
#include "levels/tv/Soldering.h"

#include <string>

#include "core/GameManager.h"
#include "core/SceneLookup.h"
#include "core/SoundManager.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

namespace tvkit {

namespace {

std::string name(const char* prefix, int n, const char* suffix = "") {
  return prefix + std::to_string(n) + suffix;
}

// The flare's first child is the smoke.
eng::ParticleSystem* smokeOf(eng::GameObject& flare) {
  // A flare without a child has no smoke; callers test for null.
  if (flare.transform.childCount() == 0) return nullptr;
  return flare.transform.child(0)->gameObject().getComponent<eng::ParticleSystem>();
}

void startFlare(eng::Engine& e) {
  eng::GameObject* flare = game::need(e, "flare");
  if (!flare) return;
  auto* sparks = flare->getComponent<eng::ParticleSystem>();
  if (sparks && !sparks->isPlaying()) {
    sparks->play();
    if (auto* smoke = smokeOf(*flare)) smoke->play();
  }
  if (SoundManager::instance) SoundManager::instance->PlayLoop(SoundManager::instance->sparkSound);
}

// Stops the sparks; `puff` plays the smoke once more, `quiet` stops it too.
void stopFlare(eng::Engine& e, bool puff) {
  eng::GameObject* flare = game::need(e, "flare");
  if (!flare) return;
  if (auto* sparks = flare->getComponent<eng::ParticleSystem>()) sparks->stop();
  if (auto* smoke = smokeOf(*flare)) {
    if (puff) smoke->play();
    else smoke->stop();
  }
}

void finishPoint(eng::Component& detector, eng::GameObject& point, const SolderSeries& s) {
  eng::Engine& e = detector.engine();
  GameManager& gm = GameManager::Instance();
  if (auto* box = point.getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::stopLoop(e);
  kit::showWhite(e, name(s.hintPrefix, gm.gun2Count), 0.f);
  stopFlare(e, true);
  gm.smokeCheck = true;
  // Up to here the count names the finished point, from here on the next one. From 1, "arrw_1" is
  // hidden, the count becomes 2, "chip_2a" gets its collider enabled and "arrw_2" shows. From 3 it
  // becomes 4, past kSolderPoints, and the series ends.
  gm.gun2Count += 1;
  if (gm.gun2Count <= kSolderPoints) {
    if (auto* next = game::needComponent<eng::BoxCollider>(e, name(s.pointPrefix, gm.gun2Count, "a"))) next->setEnabled(true);
    kit::showWhite(e, name(s.hintPrefix, gm.gun2Count), 1.f);
    return;
  }
  e.log().info("end");
  if (eng::GameObject* gun = game::need(e, "gun")) kit::takeFromHand(*gun);
  if (s.circuits) kit::switchOff(detector.gameObject(), nullptr);
  stopFlare(e, false);
  if (s.circuits)
    if (eng::GameObject* ics = game::need(e, "Ics")) point.transform.setParent(&ics->transform);
  // Comes last because `done` may move the gun, which must have left the hand by then.
  s.done(detector);
}

}  // namespace

void solderStay(eng::Component& detector, eng::BoxCollider& other, const SolderSeries& s) {
  kit::logTrigger(detector);
  GameManager& gm = GameManager::Instance();
  if (!kit::contactIs(detector, other, name(s.pointPrefix, gm.gun2Count, "a"))) return;
  if (detector.gameObject().name != "guncol") return;
  eng::Engine& e = detector.engine();
  if (gm.smokeCheck) {
    startFlare(e);
    gm.smokeCheck = false;
  }
  eng::GameObject& point = other.gameObject();
  auto* sprite = point.getComponent<eng::SpriteRenderer>();
  if (!sprite) return game::reportMissing(e, "the sprite of \"" + point.name + "\"");
  if (sprite->color.a < 1.f) {
    // From an alpha of 0, the 112th step gives 1.008 and passes 1; the contact step after that
    // finds the point full and finishes it.
    sprite->color = eng::Color(1.f, 1.f, 1.f, sprite->color.a + kSolderStep);
    return;
  }
  finishPoint(detector, point, s);
}

void solderExit(eng::Component& detector) {
  eng::Engine& e = detector.engine();
  if (eng::GameObject* flare = game::need(e, "flare"))
    if (auto* sparks = flare->getComponent<eng::ParticleSystem>()) sparks->stop();
  kit::stopLoop(e);
  // Arms the flare again, so that the next contact restarts sparks and sound.
  GameManager::Instance().smokeCheck = true;
}

std::vector<kit::NameNeed> solderNeeds(const SolderSeries& s) {
  using namespace kit;
  return {
      object("TV").carrying("TV"),
      object("gun"),
      object("flare").carrying("ParticleSystem"),
      numbered(s.pointPrefix, 1, kSolderPoints, "a").carrying("SpriteRenderer").carrying("BoxCollider"),
      numbered(s.hintPrefix, 1, kSolderPoints).carrying("SpriteRenderer"),
      object("Ics"),
      someComponent("SoundManager"),
  };
}

}  // namespace tvkit
