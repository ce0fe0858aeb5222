/*
 * Tracks each source's playback in game time, so what is playing is known even without a sound
 * device. Calls change that state and tell the engine's AudioOutput, if there is one. Nothing is
 * read back from it: update() ends clips and one-shots by the clock.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace eng {

ENG_REFLECT(AudioSource) {
  r.field("clip", &AudioSource::clip);
  r.field("loop", &AudioSource::loop);
  r.field("volume", &AudioSource::volume);
  r.field("playOnAwake", &AudioSource::playOnAwake);
  r.field("music", &AudioSource::music);
}

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  time_ = 0;
  // A clip of length 0 counts as playing only when it loops, since update() would end it at once.
  playing_ = static_cast<bool>(clip) && (clip.length > 0 || loop);
  if (playing_)
    if (AudioOutput* out = engine().audioOutput()) out->play(*this);
}

void AudioSource::stop() {
  if (playing_)
    if (AudioOutput* out = engine().audioOutput()) out->stop(*this);
  playing_ = false;
  time_ = 0;
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
  if (!c) return;
  oneShots_.push_back(c.length);
  if (AudioOutput* out = engine().audioOutput()) out->playOneShot(*this, c, volumeScale);
}

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.f, 1.f);
  if (AudioOutput* out = engine().audioOutput()) out->setVolume(*this);
}

void AudioSource::setMusic(bool on) {
  music = on;
  // The output has no call of its own for this flag, so setVolume makes it look at the source
  // again.
  if (AudioOutput* out = engine().audioOutput()) out->setVolume(*this);
}

void AudioSource::update() {
  const float dt = engine().time().deltaTime;
  if (playing_) {
    time_ += dt;
    if (time_ >= clip.length) {
      // Keeps the overshoot: 2.1 s into a 2 s clip becomes 0.1 s. The length test avoids fmod by
      // zero.
      if (loop && clip.length > 0) time_ = std::fmod(time_, clip.length);
      else if (!loop) {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (float& left : oneShots_) left -= dt;
  std::erase_if(oneShots_, [](float left) { return left <= 0; });
}

void AudioSource::onDisable() {
  // A source on an object switched off falls silent, as on a device.
  stop();
  oneShots_.clear();
}

void AudioSource::onDestroy() {
  if (AudioOutput* out = engine().audioOutput()) out->forget(*this);
}

}  // namespace eng
