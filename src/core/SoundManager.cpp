/*
 * Sends a scene's sounds to one of two audio sources: effects are layered as one-shots, while a
 * loop replaces the clip before it. The sources, clips and StopLoop are exposed by name through
 * reflection. A sound whose source is not set is logged and skipped.
 */
#include "core/SoundManager.h"

#include "core/Random.h"
#include "core/SceneLookup.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

ENG_REFLECT(SoundManager) {
  r.field("effectSource", &SoundManager::effectSource);
  r.field("loopSource", &SoundManager::loopSource);
  r.field("spraySound", &SoundManager::spraySound);
  r.field("whistle", &SoundManager::whistle);
  r.field("otherSound", &SoundManager::otherSound);
  r.field("screwSound", &SoundManager::screwSound);
  r.field("brushSound", &SoundManager::brushSound);
  r.field("sparkSound", &SoundManager::sparkSound);
  r.field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
  r.field("arrayRandomSounds", &SoundManager::arrayRandomSounds);
  r.method("StopLoop", &SoundManager::StopLoop);
}

void SoundManager::awake() { instance = this; }

void SoundManager::onDestroy() {
  // If the next scene's manager wakes before this one is destroyed, the pointer is already the
  // newer one's and must stay.
  if (instance == this) instance = nullptr;
}

void SoundManager::PlayEffect(const eng::AudioClip& clip) {
  if (!effectSource) return game::reportMissing(engine(), "the sound manager's effectSource");
  effectSource->playOneShot(clip);
}

void SoundManager::PlayLoop(const eng::AudioClip& clip) {
  if (!loopSource) return game::reportMissing(engine(), "the sound manager's loopSource");
  loopSource->clip = clip;
  loopSource->loop = true;
  loopSource->play();
}

void SoundManager::StopLoop() {
  if (!loopSource) return game::reportMissing(engine(), "the sound manager's loopSource");
  loopSource->stop();
  loopSource->clip = {};
}

void SoundManager::PlayRandom(const std::vector<eng::AudioClip>& clips) {
  // randomIndex gives 0 for a count of 0, which would read past the end of an empty list. With
  // three clips it gives 0, 1 or 2.
  if (clips.empty()) return;
  PlayEffect(clips[static_cast<std::size_t>(game::randomIndex(static_cast<int>(clips.size())))]);
}
