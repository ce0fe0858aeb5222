#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"

namespace eng {

namespace {

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

#ifdef __linux__
extern "C" void alsaSaysNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA writes a screenful to stderr while SDL probes it; the one log line below
// says what matters. SDL loads ALSA itself, so the handler is set through the same shared library.
void quietAlsa() {
#ifdef __linux__
  static bool done = false;
  if (done) return;
  done = true;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (void* lib = dlopen("libasound.so.2", RTLD_LAZY))
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(alsaSaysNothing);
#endif
}

// On Linux sound needs a card or a sound server. With neither (a container, a CI machine) SDL's probe
// fails anyway, and undoing it costs a tenth of a second of start-up; so the probe is skipped.
bool nothingToPlayOn() {
#ifdef __linux__
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec) || std::filesystem::exists("/dev/dsp", ec)) return false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    for (const char* server : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(std::filesystem::path(run) / server, ec)) return false;
  return true;
#else
  return false;
#endif
}

bool openDevice(const std::string& driver) {
  if (driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  else SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The mix runs in the clips' own format (docs/sounds.md: 22050 Hz mono), so a clip loads without
  // conversion (resampling the 32 s of music took a tenth of a second); SDL converts the mix for the
  // device as it plays.
  if (Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 1, 512, nullptr, 0) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

MixerAudio::MixerAudio(Engine& engine, const std::vector<std::string>& drivers) : engine_(engine) {
  quietAlsa();
  std::string firstError;
  const bool hopeless = nothingToPlayOn();
  for (const std::string& d : drivers) {
    if (d.empty() && hopeless) {
      firstError = "no sound card or sound server found";
      continue;
    }
    if (openDevice(d)) {
      open_ = true;
      driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : d;
      break;
    }
    if (firstError.empty()) firstError = SDL_GetError();
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!open_ || driver_ == "dummy")
    engine_.log().warning("no sound device (" + (firstError.empty() ? "audio driver \"" + driver_ + "\"" : firstError) +
                          "); the game plays silently");
  if (!open_) return;
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)));
}

MixerAudio::~MixerAudio() {
  if (engine_.audioOutput() == this) engine_.setAudioOutput(nullptr);
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.path);
  if (it == chunks_.end()) {
    const std::string file = engine_.resources().clipFile(clip.path).string();
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) engine_.log().warning("cannot play clip \"" + clip.path + "\": " + Mix_GetError());
    it = chunks_.emplace(clip.path, c).first;
  }
  return it->second;
}

int MixerAudio::start(const AudioSource& s, const AudioClip& clip, int loops, float volume, bool main) {
  if (!open_ || !clip) return -1;
  Mix_Chunk* c = chunk(clip);
  if (!c) return -1;
  // Volume first, so a channel that another source used before does not blare for a moment.
  const int ch = Mix_GroupAvailable(-1);
  if (ch < 0 || ch >= static_cast<int>(channels_.size())) return -1;  // all busy: this sound is dropped
  Mix_Volume(ch, mixVolume(volume));
  if (Mix_PlayChannel(ch, c, loops) < 0) return -1;
  channels_[static_cast<std::size_t>(ch)] = {&s, main};
  return ch;
}

void MixerAudio::play(const AudioSource& s) {
  stop(s);
  start(s, s.clip, s.loop ? -1 : 0, s.volume, true);
}

void MixerAudio::stop(const AudioSource& s) {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].owner == &s && channels_[i].main) {
      Mix_HaltChannel(static_cast<int>(i));
      channels_[i] = {};
    }
}

void MixerAudio::playOneShot(const AudioSource& s, const AudioClip& clip, float volume) {
  start(s, clip, 0, s.volume * volume, false);
}

void MixerAudio::setVolume(const AudioSource& s) {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].owner == &s && channels_[i].main) Mix_Volume(static_cast<int>(i), mixVolume(s.volume));
}

void MixerAudio::forget(const AudioSource& s) {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].owner == &s) {
      Mix_HaltChannel(static_cast<int>(i));
      channels_[i] = {};
    }
}

int MixerAudio::channelsPlaying(const AudioSource& s) const {
  int n = 0;
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].owner == &s && Mix_Playing(static_cast<int>(i))) ++n;
  return n;
}

}  // namespace eng
