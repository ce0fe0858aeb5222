#include "platform/AssetsInUse.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Particles.h"
#include "platform/Quote.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace eng {

void AssetsInUse::checkFrame() {
  static const TypeInfo* const kSprite = &SpriteRenderer::staticType();
  static const TypeInfo* const kParticles = &ParticleSystem::staticType();
  static const TypeInfo* const kSlider = &Slider::staticType();
  static const TypeInfo* const kRawImage = &RawImage::staticType();
  static const TypeInfo* const kText = &Text::staticType();
  e_.allObjects(objects_);
  for (GameObject* o : objects_) {
    if (o->destroyed()) continue;
    // The record takes what a scene holds hidden too (a hint made at the start, shown later): it may
    // show it at any moment. The check waits until it shows.
    const bool shown = o->activeInHierarchy();
    if (!shown && !recording_) continue;
    auto use = [&](const std::string& path) {
      if (shown) sprite(path);
      else if (!path.empty()) note("sprites/" + path + ".png", false);
    };
    for (const auto& c : o->components()) {
      if (c->removed() || (!c->enabled() && !recording_)) continue;
      const TypeInfo* type = &c->type();
      if (type == kSprite) {
        use(static_cast<const SpriteRenderer&>(*c).sprite);
      } else if (type == kParticles) {
        // By preset: its texture's name is made on each call, and a frame allocates nothing.
        const auto& p = static_cast<const ParticleSystem&>(*c);
        if (recording_ || !presets_.count(p.preset)) {
          use(p.texture());
          if (error_.empty() && shown) presets_.insert(p.preset);
        }
      } else if (type == kSlider) {
        use(static_cast<const Slider&>(*c).background);
        use(static_cast<const Slider&>(*c).fill);
      } else if (type == kRawImage) {
        use(static_cast<const RawImage&>(*c).texture);
      } else if (type == kText && recording_) {
        font(static_cast<const Text&>(*c).bold);
      }
    }
  }
  // The scene that played this frame has been seen; one entered at its end plays in the next.
  if (recording_ && playing_ == e_.sceneIndex()) seen_.insert(playing_);
}

void AssetsInUse::frameStarts() { playing_ = e_.sceneIndex(); }

void AssetsInUse::sprite(const std::string& path) {
  if (path.empty()) return;  // draws nothing
  if (recording_) note("sprites/" + path + ".png");
  if (sprites_.count(path)) return;
  const std::string& why = e_.resources().spriteProblem(path);
  if (!why.empty()) {
    missing("sprite", path, why + " (" + e_.resources().spriteFile(path).string() + ")");
    return;
  }
  sprites_.insert(path);
}

void AssetsInUse::clipPlayed(const AudioClip& clip) {
  if (!clip) return;
  if (recording_) e_.resources().clipProblem(clip.path);  // recorded through the lookup
  if (clips_.count(clip.path)) return;
  const std::string& why = e_.resources().clipProblem(clip.path);
  if (!why.empty() || clip.length <= 0) {
    missing("clip", clip.path, (why.empty() ? std::string("no sound in it") : why) + " (" +
                                   e_.resources().clipFile(clip.path).string() + ")");
    return;
  }
  clips_.insert(clip.path);
}

void AssetsInUse::font(bool bold) {
  // The back ends draw text with these two (fonts/, cut to the game's characters).
  note(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
}

void AssetsInUse::startRecording() {
  recording_ = true;
  e_.resources().asked = [this](std::string file) { note(std::move(file)); };
}

void AssetsInUse::note(std::string file, bool shown) {
  const int scene = building_ >= 0 ? building_ : e_.sceneIndex();
  // A scene's own load checks come before it is seen, whenever it is loaded.
  if (shown && (building_ >= 0 || !seen_.count(scene))) atStart_[scene].insert(file);
  recorded_[scene].insert(std::move(file));
}

void AssetsInUse::missing(const std::string& what, const std::string& path, const std::string& why) {
  if (!error_.empty()) return;  // the first is the run's error; the game stops on it
  const int scene = e_.sceneIndex();
  const std::filesystem::path file = e_.sceneFile(scene);
  error_ = "scene " + std::to_string(scene) + (file.empty() ? "" : " (" + file.filename().string() + ")") +
           " asks for the " + what + " " + inQuotes(path) + ": " + why;
  e_.log().error(error_);
}

}  // namespace eng
