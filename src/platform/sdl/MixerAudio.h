#pragma once
// Sound through SDL's audio device, mixed here: each audio source gets a channel for its clip (looping
// when the source loops), and every one-shot a channel of its own, so one-shots overlap. Without a
// sound device the game runs silent after one line in the log. The clips are WAV files, the long ones
// Ogg Vorbis (docs/sounds.md), so a small mixer of our own does what a mixing library would, without
// loading its many decoders.
#include <SDL.h>

#include <atomic>
#include <future>
#include <memory>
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
  void setPaused(bool paused) override;
  void mixChanged() override;
  bool paused() const { return paused_; }

  // Channels sounding now for `s`: its clip and its one-shots.
  int channelsPlaying(const AudioSource& s) const;
  // One sample of the summed channels (each clip sample times its volume, 0..kFullVolume) as it goes
  // out: as it is up to three quarters of full scale, above that bent softly under full scale.
  static Sint16 limited(int sum);

  // Samples in the device's format (mono, 16 bits, kRate a second).
  using Samples = std::vector<Sint16>;
  static constexpr int kRate = 22050;
  // A clip as the device plays it, decoded on its first use (waiting for it if it decodes on its own
  // thread); null when it cannot be played.
  const Samples* samples(const AudioClip& clip);
#ifdef __EMSCRIPTEN__
  // The page's sound asks for the mix through this, as SDL's device would.
  static void mixPage(MixerAudio* self, Uint8* stream, int bytes) { mixInto(self, stream, bytes); }
#endif
  // Clips longer than this (the music) decode on a thread of their own: the first frame does not wait
  // for them, and their channels stay silent at their start until they are ready.
  static constexpr double kDecodeApartSeconds = 2;

 private:
  struct Clip {
    Samples samples;                 // written once, before `ready`
    std::atomic<bool> ready{false};  // false while it decodes on its own thread
    bool failed = false;             // it would not decode: started no more
  };
  struct Decoding {
    std::string path;
    Clip* clip;
    std::future<std::string> error;  // why it would not decode, or ""
  };
  struct Channel {
    const AudioSource* owner = nullptr;
    bool main = false;  // the source's clip, not a one-shot
    // Read by the audio thread, written under the device lock.
    const Clip* clip = nullptr;  // null: silent, free
    std::size_t at = 0;
    int loops = 0;  // plays left after this one; -1 for ever
    int volume = 0; // 0..kFullVolume, as heard: 0 while the player's switch for it is off
    float level = 0;  // the volume asked for, whatever the switches say
    bool music = false;
  };
  static constexpr int kFullVolume = 128;

  int start(const AudioSource& s, const AudioClip& clip, int loops, float volume, bool main);
  // The clip of `clip`, made on its first use: decoded here, or started on a thread of its own; null
  // when it cannot be played.
  Clip* clipOf(const AudioClip& clip);
  // Says why the clips that finished decoding apart would not decode; with `wait`, waits for them all.
  void collect(bool wait);
  void halt(Channel& c);
  // The channel's volume as the switches let it be heard.
  int heard(float level, bool music) const;
  static void mixInto(void* self, Uint8* stream, int bytes);
  bool openDevice(const std::string& driver);

  Engine& engine_;
  bool open_ = false;
  bool paused_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::string driver_;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;  // null remembers a clip that cannot be read
  std::vector<Decoding> decoding_;  // after clips_: gone first, each waiting for its thread
  std::vector<Channel> channels_;
  std::vector<int> sum_;  // the audio thread's mixing buffer
};

}  // namespace eng
