#pragma once
// Small, valid asset files made in the test, to be damaged one way at a time: a PNG (RGBA, its pixel
// data stored uncompressed) and a WAV (16-bit mono PCM).
#include <cstdint>
#include <string>

namespace test {

// A PNG of `width` x `height` grey pixels (interlaced: in the seven passes of Adam7).
std::string pngBytes(std::uint32_t width, std::uint32_t height, bool interlaced = false);
// The same file with the header's size replaced (and its checksum made right again).
std::string pngClaiming(std::uint32_t width, std::uint32_t height);
// A WAV of `seconds` of silence at 22050 Hz.
std::string wavBytes(double seconds);

}  // namespace test
