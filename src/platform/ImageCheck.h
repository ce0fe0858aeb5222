#pragma once
// What a sprite file holds, checked without decoding a pixel: a PNG whose every chunk is whole and
// carries the right checksum, from its header to its end chunk, and whose size is within the pixel
// budget. The headless engine relies on this alone, so a damaged sprite fails every headless test; the
// window's decoder checks the header the same way before it allocates anything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Pixels a sprite may have, far above the largest the game ships (1920 x 1280 backgrounds): refused
// before any decoding, since the decoded image costs 4 bytes a pixel whatever the file's size.
constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;

struct ImageCheck {
  std::uint32_t width = 0, height = 0;
  std::string problem;  // empty when the file is sound
};

// The whole file checked.
ImageCheck checkPng(std::string_view bytes);
// The signature and the header chunk only (the first 33 bytes suffice), with the pixel budget.
ImageCheck checkPngHeader(std::string_view bytes);
// CRC-32 as PNG chunks carry it (over the chunk's type and data).
std::uint32_t pngCrc(std::string_view bytes);
// "W x H pixels, more than the 16777216 a sprite may have", or "" within the budget.
std::string pixelBudgetProblem(std::uint64_t width, std::uint64_t height);

}  // namespace eng
