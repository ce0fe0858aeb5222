#include "platform/Resources.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/OggVorbis.h"

namespace eng {

bool Resources::insideAssets(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  // Every part between slashes is a real name: no "..", ".", or empty part (a doubled slash).
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::filesystem::path Resources::spriteFile(std::string_view path) const {
  return root_ / "sprites" / (std::string(path) + ".png");
}

std::filesystem::path Resources::clipFile(std::string_view path) const {
  // The long clips are kept compressed (docs/sounds.md), the short ones as WAV.
  std::filesystem::path ogg = root_ / (std::string(path) + ".ogg");
  std::error_code ec;
  if (std::filesystem::exists(ogg, ec)) return ogg;
  return root_ / (std::string(path) + ".wav");
}

bool Resources::spriteExists(std::string_view path) const { return imagePixels(path).x > 0; }

Vec2 Resources::imagePixels(std::string_view path) const {
  const std::string key(path);
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  Vec2 size{0.f};
  std::ifstream in;
  if (insideAssets(path)) in.open(spriteFile(path), std::ios::binary);
  std::array<unsigned char, 24> h{};
  // PNG: 8-byte signature, then the IHDR chunk whose data starts with width and height (big endian).
  if (in.read(reinterpret_cast<char*>(h.data()), h.size()) && h[0] == 0x89 && h[1] == 'P' && h[12] == 'I' &&
      h[13] == 'H') {
    auto be = [&](int o) {
      return static_cast<std::uint32_t>(h[o]) << 24 | static_cast<std::uint32_t>(h[o + 1]) << 16 |
             static_cast<std::uint32_t>(h[o + 2]) << 8 | h[o + 3];
    };
    size = {static_cast<float>(be(16)), static_cast<float>(be(20))};
  }
  sizes_[key] = size;
  return size;
}

AudioClip Resources::clip(std::string_view path) const {
  const std::string key(path);
  if (auto it = lengths_.find(key); it != lengths_.end()) return {key, it->second};
  if (insideAssets(path))
    if (const auto file = clipFile(path); file.extension() == ".ogg") return {key, lengths_[key] = vorbis::length(file)};
  float length = 0;
  std::ifstream in;
  if (insideAssets(path)) in.open(clipFile(path), std::ios::binary);
  auto u32 = [&](std::uint32_t& v) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
  };
  char tag[4];
  std::uint32_t size = 0;
  if (in.read(tag, 4) && std::string_view(tag, 4) == "RIFF" && u32(size) && in.read(tag, 4) &&
      std::string_view(tag, 4) == "WAVE") {
    std::uint32_t byteRate = 0;
    // Walk the chunks: the byte rate is in "fmt ", the sample bytes in "data".
    while (in.read(tag, 4) && u32(size)) {
      const std::string_view id(tag, 4);
      if (id == "fmt ") {
        std::array<char, 16> fmt{};
        if (size < 16 || !in.read(fmt.data(), 16)) break;
        byteRate = static_cast<unsigned char>(fmt[8]) | static_cast<unsigned char>(fmt[9]) << 8 |
                   static_cast<unsigned char>(fmt[10]) << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(fmt[11])) << 24;
        in.seekg(size - 16 + (size & 1), std::ios::cur);
      } else if (id == "data") {
        if (byteRate) length = static_cast<float>(size) / static_cast<float>(byteRate);
        break;
      } else {
        in.seekg(size + (size & 1), std::ios::cur);
      }
    }
  }
  lengths_[key] = length;
  return {key, length};
}

std::filesystem::path Resources::locate(const std::filesystem::path& executable) {
  std::error_code ec;
  const auto exe = std::filesystem::weakly_canonical(executable, ec);
  // Installed layout: <prefix>/bin/repairshop and <prefix>/share/repairshop/assets.
  const auto installed = exe.parent_path().parent_path() / "share" / "repairshop" / "assets";
  if (std::filesystem::exists(installed / "scenes" / "build.json", ec)) return installed;
  const auto beside = exe.parent_path() / "assets";
  if (std::filesystem::exists(beside / "scenes" / "build.json", ec)) return beside;
#ifdef REPAIRSHOP_SOURCE_ASSETS
  return REPAIRSHOP_SOURCE_ASSETS;
#else
  return beside;
#endif
}

}  // namespace eng
