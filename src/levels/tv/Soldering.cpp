/*
 * Fills solder points one after another while the gun's tip touches them, for two series that
 * differ only in their SolderSeries data. A contact step goes through onTriggerStay, which raises
 * the due point's alpha and, once it is full, calls finishPoint to open the next one or end the
 * series. Progress lives in GameManager: gun2Count is the point due, from 1, and smokeCheck tells
 * whether the next contact must start the flare. TV sets both at its start and resets gun2Count
 * before the circuits.
 */
#include "levels/tv/Soldering.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "kit/DetectorSupport.h"
#include "kit/DragBase.h"
#include "levels/tv/TV.h"
#include "levels/tv/gun2_col.h"
#include "levels/tv/gun3_col.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"

namespace tvkit {

namespace {

// The flare's first child is the smoke.
eng::ParticleSystem* smokeOf(eng::GameObject& flare) {
  if (flare.transform.childCount() == 0) return nullptr;
  return flare.transform.child(0)->gameObject().getComponent<eng::ParticleSystem>();
}

}  // namespace

SolderDetector::SolderDetector(const SolderSeries& series)
    : series_(series),
      points(this, series.pointPrefix, 1, kSolderPoints, "a"),
      hints(this, series.hintPrefix, 1, kSolderPoints) {}

void SolderDetector::startFlare() {
  if (!flare) return;
  // A flare already playing is not restarted, nor is its smoke; the spark loop is requested either
  // way.
  if (!flare->isPlaying()) {
    flare->play();
    if (auto* smoke = smokeOf(*flare.object())) smoke->play();
  }
  if (SoundManager::instance) SoundManager::instance->PlayLoop(SoundManager::instance->sparkSound);
}

void SolderDetector::stopFlare(bool puff) {
  if (!flare) return;
  flare->stop();
  if (auto* smoke = smokeOf(*flare.object())) {
    if (puff) smoke->play();
    else smoke->stop();
  }
}

void SolderDetector::finishPoint(eng::GameObject& point) {
  eng::Engine& e = engine();
  GameManager& gm = GameManager::Instance();
  // Without its collider the finished point gives no further contacts.
  if (auto* box = point.getComponent<eng::BoxCollider>()) e.destroy(*box);
  kit::stopLoop(e);
  kit::showWhite(hints[gm.gun2Count], 0.f);
  stopFlare(true);
  gm.smokeCheck = true;
  gm.gun2Count += 1;
  // After point 1 the count is 2 and point 2 opens; after point 3 it is 4, so the series ends
  // below.
  if (gm.gun2Count <= kSolderPoints) {
    if (eng::SpriteRenderer* next = points[gm.gun2Count])
      if (auto* box = next->gameObject().getComponent<eng::BoxCollider>()) box->setEnabled(true);
    kit::showWhite(hints[gm.gun2Count], 1.f);
    return;
  }
  e.log().info("end");
  if (gun) kit::takeFromHand(*gun);
  if (series_.circuits) kit::switchOff(gameObject(), nullptr);
  // Cancels the puff started above, so no new smoke is left once the last point is done.
  stopFlare(false);
  if (series_.circuits && placed) point.transform.setParent(&placed->transform);
  if (controller) (controller.get()->*series_.done)();
}

void SolderDetector::onTriggerStay(eng::BoxCollider& other) {
  kit::logTrigger(*this);
  GameManager& gm = GameManager::Instance();
  eng::SpriteRenderer* point = points[gm.gun2Count];
  if (!point || !kit::contactIs(*this, other, &point->gameObject())) return;
  if (gameObject().name != "guncol") return;
  // Starts the flare once per contact rather than at each physics step; onTriggerExit and
  // finishPoint set the flag again.
  if (gm.smokeCheck) {
    startFlare();
    gm.smokeCheck = false;
  }
  // From alpha 0, 112 steps of 0.009 reach full (111 give only 0.999), and the next step finishes
  // the point.
  if (point->color.a < 1.f) {
    point->color = eng::Color(1.f, 1.f, 1.f, point->color.a + kSolderStep);
    return;
  }
  finishPoint(point->gameObject());
}

void SolderDetector::onTriggerExit(eng::BoxCollider&) {
  if (flare) flare->stop();
  kit::stopLoop(engine());
  GameManager::Instance().smokeCheck = true;
}

}  // namespace tvkit

// The two series: the chips' points, then the circuits'.
ENG_REFLECT(gun2_col) {}
ENG_REFLECT(gun3_col) {}

namespace {
// These need static lifetime, because SolderDetector keeps a reference to its series, not a copy.
constexpr tvkit::SolderSeries kChipPoints{"chip_", "arrw_", false, &TV::gunOut};
constexpr tvkit::SolderSeries kCircuitPoints{"ic_", "pointer", true, &TV::gunOutAgain};
}  // namespace

gun2_col::gun2_col() : SolderDetector(kChipPoints) {}

gun3_col::gun3_col() : SolderDetector(kCircuitPoints) {}
