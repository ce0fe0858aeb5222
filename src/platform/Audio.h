#pragma once
// Audio clips and sources. Headless, a source "plays" for the clip's length in game time; a desktop
// back end also sends the sound to the device through AudioOutput.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {

// A clip by resource path ("audio/click1" -> assets/audio/click1.wav, or .ogg), with its length read from the
// file. An empty clip is "unset".
struct AudioClip {
  std::string path;
  float length = 0;  // seconds
  explicit operator bool() const { return !path.empty(); }
  bool operator==(const AudioClip& o) const { return path == o.path; }
};

class AudioSource;

// The player's two sound switches: the music (sources marked as music), and every other sound.
struct AudioMix {
  bool music = true;
  bool sound = true;
  bool operator==(const AudioMix&) const = default;
};

// What a sound device does with the sources; the headless back end has none.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void play(const AudioSource& s) = 0;  // (re)start s.clip, looping if s.loop
  virtual void stop(const AudioSource& s) = 0;
  virtual void playOneShot(const AudioSource& s, const AudioClip& clip, float volume) = 0;
  virtual void setVolume(const AudioSource& s) = 0;
  virtual void forget(const AudioSource& s) = 0;  // the source is going away
  // Holds every sound where it is (the game went away) or lets it go on from there.
  virtual void setPaused(bool) {}
  // The engine's AudioMix changed: what sounds is made louder or silent at once. A silenced sound
  // goes on playing unheard, so switching it on again finds it where it would be.
  virtual void mixChanged() {}
};

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  bool music = false;  // heard only while the music switch is on (else: the sound switch)

  void awake() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  void play();
  void stop();
  void playOneShot(const AudioClip& c, float volumeScale = 1);
  void setVolume(float v);
  void setMusic(bool on);
  // The clip is playing (loops play until stopped); one-shots do not count.
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }
  // One-shots still sounding, for tests and the mixer.
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

 private:
  bool playing_ = false;
  float time_ = 0;
  std::vector<float> oneShots_;  // seconds left of each one-shot
};

}  // namespace eng
