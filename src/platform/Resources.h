#pragma once
// Finds assets by resource path and reads the little the headless engine needs from them: image sizes
// and clip lengths. Each file is checked whole as it is first named (every PNG chunk and its
// checksum; a clip's lengths, WAV or Ogg Vorbis, against its file; no pixel or sample decoded), so a damaged asset is
// refused in a headless run just as the window's decoder would refuse it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Audio.h"
#include "platform/ClipCheck.h"
#include "platform/ImageCheck.h"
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
  // Why a sprite cannot be shown (kNoSuchFile when it is not there), or "" when it can.
  const std::string& spriteProblem(std::string_view path) const;
  // Whether the sprite's file has been read and found whole already (nothing is read for this): a
  // decoder need not check its chunks again.
  bool spriteChecked(std::string_view path) const;
  // Clip by path, with its length; length 0 when the file is missing or broken.
  AudioClip clip(std::string_view path) const;
  // Why a clip cannot be played (kNoSuchFile when it is not there), or "" when it can.
  const std::string& clipProblem(std::string_view path) const;
  // Whether the clip's file has been read and found whole already (nothing is read for this): a
  // decoder need not check it again.
  bool clipChecked(std::string_view path) const;

  // When set, hears every file looked up (its path inside the assets folder), at each lookup: the
  // record of what each scene asks for (AssetsInUse).
  std::function<void(std::string file)> asked;

  // The assets next to the installed executable, else the source tree this binary was built from.
  static std::filesystem::path locate(const std::filesystem::path& executable);

 private:
  std::filesystem::path root_;
  struct Checked {
    Vec2 size{0.f};  // a sprite's pixels; a clip's seconds in x
    std::string problem;
  };
  const Checked& sprite(std::string_view path) const;
  const Checked& clipEntry(std::string_view path) const;
  mutable std::unordered_map<std::string, Checked> sprites_;
  mutable std::unordered_map<std::string, Checked> clips_;
};

}  // namespace eng
