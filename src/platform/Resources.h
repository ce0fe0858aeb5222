#pragma once
// Finds assets by resource path and reads the little the headless engine needs from them: image sizes
// (from the PNG header) and clip lengths (from the WAV header, or the Ogg Vorbis headers).
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Audio.h"
#include "platform/Math.h"

namespace eng {

class Resources {
 public:
  static constexpr float kPixelsPerUnit = 200.f;

  void setRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // A resource path that stays inside the assets folder: relative, without ".." or empty parts.
  static bool insideAssets(std::string_view path);
  std::filesystem::path spriteFile(std::string_view path) const;  // assets/sprites/<path>.png
  std::filesystem::path clipFile(std::string_view path) const;    // assets/<path>.ogg, else .wav
  // Pixel size of a sprite image; (0, 0) if missing or unreadable.
  Vec2 imagePixels(std::string_view path) const;
  bool spriteExists(std::string_view path) const;
  // Clip by path, with its length; length 0 when the file is missing.
  AudioClip clip(std::string_view path) const;

  // The assets next to the installed executable, else the source tree this binary was built from.
  static std::filesystem::path locate(const std::filesystem::path& executable);

 private:
  std::filesystem::path root_;
  mutable std::unordered_map<std::string, Vec2> sizes_;
  mutable std::unordered_map<std::string, float> lengths_;
};

}  // namespace eng
