#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/ClipCheck.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/OggVorbis.h"

namespace eng {

namespace {

int mixVolume(float v, int full) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * static_cast<float>(full))); }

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

#ifdef __EMSCRIPTEN__
// The page's sound (web/audio.js): an AudioWorklet that asks for the mix as it plays, in place of SDL's
// audio back end, whose ScriptProcessorNode browsers deprecate. It starts suspended, as browsers
// require, until the first touch.
extern "C" int repairshop_audio_open(int rate);
extern "C" void repairshop_audio_pause(int paused);
extern "C" void repairshop_audio_close();
MixerAudio* pageMixer = nullptr;
std::vector<Sint16> pageMix;
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page asks for the next `frames` samples of the mix; they are in the buffer returned.
extern "C" EMSCRIPTEN_KEEPALIVE Sint16* repairshop_audio_mix(int frames) {
  pageMix.assign(static_cast<std::size_t>(std::max(frames, 0)), 0);
  if (pageMixer && !pageMix.empty())
    MixerAudio::mixPage(pageMixer, reinterpret_cast<Uint8*>(pageMix.data()), frames * static_cast<int>(sizeof(Sint16)));
  return pageMix.data();
}
#endif

bool MixerAudio::openDevice(const std::string& driver) {
#ifdef __EMSCRIPTEN__
  // The browser has one sound output, the page's own: no SDL driver to choose.
  if (driver == "dummy" || !repairshop_audio_open(kRate)) return false;
  pageMixer = this;
  return true;
#endif
  if (driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  else SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The mix runs in the clips' own format (docs/sounds.md: 22050 Hz mono), so a clip plays without
  // conversion; SDL converts the mix for the device as it plays.
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &MixerAudio::mixInto;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ != 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

MixerAudio::MixerAudio(Engine& engine, const std::vector<std::string>& drivers) : engine_(engine) {
  channels_.resize(kChannels);
  sum_.resize(4096);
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
#ifdef __EMSCRIPTEN__
      driver_ = "web audio";
#else
      driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : d;
#endif
      break;
    }
    if (firstError.empty()) firstError = SDL_GetError();
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
#ifdef __EMSCRIPTEN__
  if (!open_) engine_.log().warning("no sound: the browser has no Web Audio; the game plays silently");
  return;
#endif
  if (!open_ || driver_ == "dummy")
    engine_.log().warning("no sound device (" + (firstError.empty() ? "audio driver \"" + driver_ + "\"" : firstError) +
                          "); the game plays silently");
  if (open_) SDL_PauseAudioDevice(device_, 0);
}

MixerAudio::~MixerAudio() {
  if (engine_.audioOutput() == this) engine_.setAudioOutput(nullptr);
  if (!open_) return;
#ifdef __EMSCRIPTEN__
  repairshop_audio_close();
  pageMixer = nullptr;
  return;
#endif
  SDL_CloseAudioDevice(device_);  // waits for the audio thread: the clips can go after it
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Where a voice, an effect and the music meet, their sum can pass full scale; cut off flat it crackles.
// Below the knee every sample passes as it is (nothing is made quieter on its own); above it, the rest
// of the way to full scale is taken by d * room / (d + room), which leaves the knee at slope 1 and
// never reaches full scale.
Sint16 MixerAudio::limited(int sum) {
  constexpr double kKnee = 24576, kRoom = 32767 - kKnee;
  const double x = static_cast<double>(sum) / kFullVolume, over = std::abs(x) - kKnee;
  if (over <= 0) return static_cast<Sint16>(std::lround(x));
  const double y = kKnee + over * kRoom / (over + kRoom);
  return static_cast<Sint16>(std::copysign(std::min(std::floor(y), 32766.0), x));
}

// The audio thread: every sounding channel added at its volume, under full scale (limited).
void MixerAudio::mixInto(void* self, Uint8* stream, int bytes) {
  auto& m = *static_cast<MixerAudio*>(self);
  const std::size_t n = static_cast<std::size_t>(bytes) / sizeof(Sint16);
  if (m.sum_.size() < n) m.sum_.resize(n);  // not with the sizes asked for; a device may differ
  std::fill(m.sum_.begin(), m.sum_.begin() + static_cast<std::ptrdiff_t>(n), 0);
  for (Channel& c : m.channels_) {
    // A clip still decoding apart holds its channel at its start, silent.
    for (std::size_t i = 0; i < n && c.clip && c.clip->ready.load(std::memory_order_acquire);) {
      const Samples& clip = c.clip->samples;
      const std::size_t take = std::min(n - i, clip.size() - c.at);
      for (std::size_t k = 0; k < take; ++k) m.sum_[i + k] += clip[c.at + k] * c.volume;
      i += take;
      c.at += take;
      if (c.at < clip.size()) continue;
      c.at = 0;
      if (c.loops == 0) c.clip = nullptr;
      else if (c.loops > 0) --c.loops;
    }
  }
  auto* out = reinterpret_cast<Sint16*>(stream);
  for (std::size_t i = 0; i < n; ++i)
    out[i] = limited(m.sum_[i]);
}

namespace {

// The samples of a clip file's bytes (checked already) in the mix's format; why not, when it cannot
// be decoded. Safe on any thread.
std::string decodeClip(const std::filesystem::path& path, const std::string& text, MixerAudio::Samples& out) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  vorbis::Decoded decoded;
  std::string error;
  if (path.extension() == ".ogg") {
    decoded = vorbis::decodeFrom(text);
    if (!decoded.samples.empty() && decoded.channels == 1 && decoded.rate == MixerAudio::kRate) {
      // Decoded in the mix's own format already (the game's clips are): kept as they are, not copied.
      out = std::move(decoded.samples);
      return "";
    }
    error = decoded.error;
    if (!decoded.samples.empty()) {
      wav.format = AUDIO_S16SYS;
      wav.channels = static_cast<Uint8>(std::clamp(decoded.channels, 1, 255));
      wav.freq = decoded.rate;
      data = reinterpret_cast<Uint8*>(decoded.samples.data());
      bytes = static_cast<Uint32>(decoded.samples.size() * sizeof(Sint16));
    }
  } else if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1, &wav, &data,
                             &bytes)) {
    error = SDL_GetError();
  }
  if (!data) return error.empty() ? "no samples" : error;
  // A clip in another format than ours is converted once, here.
  SDL_AudioCVT cvt;
  const int build = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 1, MixerAudio::kRate);
  bool made = false;
  if (build >= 0) {
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    SDL_memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (build == 0 || SDL_ConvertAudio(&cvt) == 0) {
      const std::size_t n = static_cast<std::size_t>(build == 0 ? cvt.len : cvt.len_cvt) / sizeof(Sint16);
      out.resize(n);
      SDL_memcpy(out.data(), buffer.data(), n * sizeof(Sint16));
      made = true;
    }
  }
  if (!made) error = SDL_GetError();
  if (decoded.samples.empty()) SDL_FreeWAV(data);  // else the decoder's vector holds them
  if (made && out.empty()) return "no samples";
  return made ? "" : error;
}

}  // namespace

MixerAudio::Clip* MixerAudio::clipOf(const AudioClip& clip) {
  collect(false);
  auto it = clips_.find(clip.path);
  if (it != clips_.end()) return it->second && !it->second->failed ? it->second.get() : nullptr;
  const std::filesystem::path path = engine_.resources().clipFile(clip.path);
  // Read as every file the game reads (a regular file within its cap), and held to the checks of
  // the clip reader before it is decoded, unless the engine checked it whole as it was named.
  std::string text;
  std::string error = readRegularFile(path, filecap::kClip, text);
  ClipCheck check;
  if (engine_.resources().clipChecked(clip.path)) check.seconds = clip.length;
  else if (error.empty()) check = checkClip(text);
  if (error.empty()) error = check.problem;
  auto out = std::make_unique<Clip>();
#ifdef __EMSCRIPTEN__
  constexpr bool kApart = false;  // the page's one thread
#else
  constexpr bool kApart = true;
#endif
  if (kApart && error.empty() && check.seconds > kDecodeApartSeconds) {
    Clip* c = out.get();
    decoding_.push_back({clip.path, c, std::async(std::launch::async, [c, path, bytes = std::move(text)] {
                           std::string why = decodeClip(path, bytes, c->samples);
                           if (why.empty()) c->ready.store(true, std::memory_order_release);
                           SDL_TLSCleanup();  // SDL's per-thread error text, which it frees only on its own threads
                           return why;
                         })});
  } else if (error.empty()) {
    error = decodeClip(path, text, out->samples);
    out->ready.store(true, std::memory_order_release);
  }
  if (!error.empty()) {
    engine_.log().warning("cannot play clip \"" + clip.path + "\": " + error);
    out.reset();
  }
  return clips_.emplace(clip.path, std::move(out)).first->second.get();
}

void MixerAudio::collect(bool wait) {
  std::erase_if(decoding_, [&](Decoding& d) {
    if (!wait && d.error.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    if (std::string why = d.error.get(); !why.empty()) {
      d.clip->failed = true;  // its channels stay silent; it is started no more
      engine_.log().warning("cannot play clip \"" + d.path + "\": " + why);
    }
    return true;
  });
}

const MixerAudio::Samples* MixerAudio::samples(const AudioClip& clip) {
  Clip* c = clipOf(clip);
  if (c && !c->ready.load(std::memory_order_acquire)) collect(true);
  return c && c->ready.load(std::memory_order_acquire) ? &c->samples : nullptr;
}

void MixerAudio::halt(Channel& c) {
  SDL_LockAudioDevice(device_);
  c.clip = nullptr;
  SDL_UnlockAudioDevice(device_);
  c.owner = nullptr;
  c.main = false;
}

int MixerAudio::heard(float level, bool music) const {
  const AudioMix& mix = engine_.audioMix();
  return music ? (mix.music ? mixVolume(level, kFullVolume) : 0) : (mix.sound ? mixVolume(level, kFullVolume) : 0);
}

int MixerAudio::start(const AudioSource& s, const AudioClip& clip, int loops, float volume, bool main) {
  if (!open_ || !clip) return -1;
  const Clip* samplesOf = clipOf(clip);
  if (!samplesOf) return -1;
  SDL_LockAudioDevice(device_);
  int ch = 0;
  while (ch < kChannels && channels_[static_cast<std::size_t>(ch)].clip) ++ch;
  if (ch < kChannels) {  // else all are busy: this sound is dropped
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    c = {&s, main, samplesOf, 0, loops, heard(volume, s.music), volume, s.music};
  }
  SDL_UnlockAudioDevice(device_);
  return ch < kChannels ? ch : -1;
}

void MixerAudio::play(const AudioSource& s) {
  stop(s);
  start(s, s.clip, s.loop ? -1 : 0, s.volume, true);
}

void MixerAudio::stop(const AudioSource& s) {
  for (Channel& c : channels_)
    if (c.owner == &s && c.main) halt(c);
}

void MixerAudio::playOneShot(const AudioSource& s, const AudioClip& clip, float volume) {
  start(s, clip, 0, s.volume * volume, false);
}

void MixerAudio::setVolume(const AudioSource& s) {
  SDL_LockAudioDevice(device_);
  for (Channel& c : channels_) {
    if (c.owner != &s) continue;
    // A one-shot keeps the scale it was played at; the source's music mark holds for all its sounds.
    if (c.main) c.level = s.volume;
    c.music = s.music;
    c.volume = heard(c.level, c.music);
  }
  SDL_UnlockAudioDevice(device_);
}

void MixerAudio::mixChanged() {
  SDL_LockAudioDevice(device_);
  for (Channel& c : channels_) c.volume = heard(c.level, c.music);
  SDL_UnlockAudioDevice(device_);
}

void MixerAudio::setPaused(bool paused) {
  paused_ = paused;
#ifdef __EMSCRIPTEN__
  if (open_) repairshop_audio_pause(paused ? 1 : 0);
#else
  if (open_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
#endif
}

void MixerAudio::forget(const AudioSource& s) {
  for (Channel& c : channels_)
    if (c.owner == &s) halt(c);
}

int MixerAudio::channelsPlaying(const AudioSource& s) const {
  int n = 0;
  SDL_LockAudioDevice(device_);
  for (const Channel& c : channels_) n += c.owner == &s && c.clip;
  SDL_UnlockAudioDevice(device_);
  return n;
}

}  // namespace eng
