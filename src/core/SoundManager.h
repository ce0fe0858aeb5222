#pragma once
// The sound manager of a repair scene: one source for one-shot effects, one for a single looping clip,
// and the clips the scene's steps play. Each scene brings its own; the most recently woken one is
// `instance`.
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class SoundManager : public eng::Component {
  ENG_COMPONENT(SoundManager)
 public:
  static inline SoundManager* instance = nullptr;

  eng::Ref<eng::AudioSource> effectSource;
  eng::Ref<eng::AudioSource> loopSource;
  eng::AudioClip spraySound;
  eng::AudioClip whistle;
  eng::AudioClip otherSound;
  eng::AudioClip screwSound;
  eng::AudioClip brushSound;
  eng::AudioClip sparkSound;
  std::vector<eng::AudioClip> arrayOfCheerUps;
  std::vector<eng::AudioClip> arrayRandomSounds;  // clicks for picking a tool up

  void awake() override;
  void onDestroy() override;

  // Once on the effect source, over whatever it is already playing.
  void PlayEffect(const eng::AudioClip& clip);
  // Makes `clip` the loop source's clip and starts it from the beginning.
  void PlayLoop(const eng::AudioClip& clip);
  // Stops the loop source and clears its clip.
  void StopLoop();

  // One clip of a list, uniformly at random, as an effect; nothing when the list is empty.
  void PlayRandom(const std::vector<eng::AudioClip>& clips);
};
