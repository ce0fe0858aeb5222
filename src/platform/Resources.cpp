/*
 * Turns resource paths into files under the assets root, checks each file on its first lookup and
 * answers later questions from the stored result. Sprite and clip queries both end in checkOnce,
 * which keeps failures as well as successes, keyed by the path as given. The queries are const,
 * yet they fill mutable caches. Nothing here or in setRoot empties those caches, so the root must
 * be set before the first lookup.
 */
#include "platform/Resources.h"

#include "platform/Files.h"

namespace eng {

bool Resources::insideAssets(std::string_view path) {
  // A NUL would end the name early once it reaches the system as a C string, so the file opened
  // would not be the one judged here.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  // Every part between slashes is a real name: no "..", ".", or empty part (a doubled slash).
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    // "audio//x" gives the parts "audio" and "", and "audio/" ends in an empty part, so both are
    // refused.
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
  // With an error code, a failed look at the disk counts as "not there" instead of throwing. The
  // .wav path is returned untested; the read that follows reports it if it is missing.
  std::error_code ec;
  if (std::filesystem::exists(ogg, ec)) return ogg;
  return root_ / (std::string(path) + ".wav");
}

bool Resources::spriteExists(std::string_view path) const { return sprite(path).problem.empty(); }

Vec2 Resources::imagePixels(std::string_view path) const { return sprite(path).size; }

const std::string& Resources::spriteProblem(std::string_view path) const { return sprite(path).problem; }

// False both for a path not looked up yet and for one whose check failed.
bool Resources::spriteChecked(std::string_view path) const {
  const auto it = sprites_.find(std::string(path));
  return it != sprites_.end() && it->second.problem.empty();
}

// The first reading of `path` checked by `check`, kept for every later one.
template <class Cache, class Check>
const auto& checkOnce(Cache& cache, std::string_view path, const std::filesystem::path& file, std::size_t cap,
                      Check check) {
  const std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  typename Cache::mapped_type c;
  std::string bytes;
  c.problem = Resources::insideAssets(path) ? readRegularFile(file, cap, bytes) : std::string(kNoSuchFile);
  if (c.problem.empty()) check(bytes, c);
  // References into an unordered_map survive its growth, so the problem texts handed out earlier
  // stay valid as more files are checked.
  return cache.emplace(key, std::move(c)).first->second;
}

const Resources::Checked& Resources::sprite(std::string_view path) const {
  if (asked && insideAssets(path)) asked("sprites/" + std::string(path) + ".png");
  return checkOnce(sprites_, path, spriteFile(path), filecap::kSprite, [](std::string_view bytes, Checked& c) {
    const ImageCheck png = checkPng(bytes);
    c.problem = png.problem;
    if (c.problem.empty()) c.size = {static_cast<float>(png.width), static_cast<float>(png.height)};
  });
}

AudioClip Resources::clip(std::string_view path) const { return {std::string(path), clipEntry(path).size.x}; }

const std::string& Resources::clipProblem(std::string_view path) const { return clipEntry(path).problem; }

bool Resources::clipChecked(std::string_view path) const {
  const auto it = clips_.find(std::string(path));
  return it != clips_.end() && it->second.problem.empty();
}

const Resources::Checked& Resources::clipEntry(std::string_view path) const {
  // The path is taken from clipFile, so the listener hears the file really chosen, .ogg or .wav.
  if (asked && insideAssets(path)) asked(clipFile(path).lexically_relative(root_).generic_string());
  return checkOnce(clips_, path, clipFile(path), filecap::kClip, [](std::string_view bytes, Checked& c) {
    const ClipCheck clip = checkClip(bytes);
    c.problem = clip.problem;
    c.size.x = static_cast<float>(clip.seconds);
  });
}

// A folder counts as the assets when it holds scenes/build.json. For /usr/bin/repairshop the first
// try is /usr/share/repairshop/assets, then /usr/bin/assets. Links are resolved first, so a link
// to the program leads to the folder of the real one.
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
