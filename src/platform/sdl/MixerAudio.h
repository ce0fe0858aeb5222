#pragma once
// Sound through SDL_mixer: each audio source gets a channel for its clip (looping when the source
// loops), and every one-shot a channel of its own, so one-shots overlap. Without a sound device the
// game runs silent after one line in the log.
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

namespace eng {

class Engine;

class MixerAudio final : public AudioOutput {
 public:
  static constexpr int kChannels = 32;

  // Tries the audio drivers in order ("" is SDL's own choice, honouring SDL_AUDIODRIVER).
  explicit MixerAudio(Engine& engine, const std::vector<std::string>& drivers = {"", "dummy"});
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // A device is open (possibly the silent "dummy" one).
  bool isOpen() const { return open_; }
  const std::string& driver() const { return driver_; }

  void play(const AudioSource& s) override;
  void stop(const AudioSource& s) override;
  void playOneShot(const AudioSource& s, const AudioClip& clip, float volume) override;
  void setVolume(const AudioSource& s) override;
  void forget(const AudioSource& s) override;

  // Channels sounding now for `s`: its clip and its one-shots.
  int channelsPlaying(const AudioSource& s) const;

 private:
  Mix_Chunk* chunk(const AudioClip& clip);
  int start(const AudioSource& s, const AudioClip& clip, int loops, float volume, bool main);

  struct Channel {
    const AudioSource* owner = nullptr;
    bool main = false;  // the source's clip, not a one-shot
  };
  Engine& engine_;
  bool open_ = false;
  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null remembers a clip that cannot be read
  std::vector<Channel> channels_;
};

}  // namespace eng
