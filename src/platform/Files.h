#pragma once
// Reading the files the game is given, whatever they turn out to be. Only regular files are read (a
// link to one is followed, so assets installed as links work); a named pipe, a device such as
// /dev/zero or a folder is refused at once, without blocking and without reading it, and so is a file
// larger than its kind's cap. The file is opened first and its descriptor examined, so what is read is
// what was examined.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Size caps, far above anything the game ships (README, "Files the game reads").
namespace filecap {
constexpr std::size_t kPrefs = 1u << 20;        // 1 MB; a real one holds a few keys
constexpr std::size_t kSceneList = 1u << 20;    // 1 MB
constexpr std::size_t kScene = 16u << 20;       // 16 MB
constexpr std::size_t kInputScript = 64u << 20; // 64 MB, a very long random-play record
constexpr std::size_t kSprite = 32u << 20;      // 32 MB
constexpr std::size_t kClip = 64u << 20;        // 64 MB
constexpr std::size_t kFont = 32u << 20;        // 32 MB
constexpr std::size_t kTexts = 1u << 20;        // 1 MB, one language's table
}  // namespace filecap

// The reason given for a file that is not there.
inline constexpr std::string_view kNoSuchFile = "no such file";

// Why `file` cannot be read, in a few words ("no such file", "a named pipe, not a file", "larger than
// 16 MB"), or "" when it was read whole into `out`.
std::string readRegularFile(const std::filesystem::path& file, std::size_t cap, std::string& out);

// The same checks, leaving the file open for a reader that streams it (in blocking mode, at its
// start). Null with `why` set when it is refused; `bytes` is its size.
std::FILE* openRegularFile(const std::filesystem::path& file, std::size_t cap, std::string& why,
                           std::size_t* bytes = nullptr);

}  // namespace eng
