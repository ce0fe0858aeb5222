#pragma once
// The compressed clips (the music and the longer sounds, docs/sounds.md) are Ogg Vorbis files, read
// with stb_vorbis (our mended copy in third_party/stb_vorbis: one header, nothing to build for the
// browser). The length is
// read from the headers and the last page, without decoding; the mixer decodes a clip once, whole.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::vorbis {

// Seconds of sound in the file; 0 when it is missing or not Ogg Vorbis. The file is read as every file
// the game reads (a regular file within the clips' cap).
float length(const std::filesystem::path& file);
// The same from the file's bytes.
float lengthOf(std::string_view bytes);

struct Decoded {
  std::vector<std::int16_t> samples;  // interleaved when channels > 1
  int channels = 0;
  int rate = 0;
  std::string error;  // set, and samples empty, when the file cannot be decoded
};

// The whole file as 16-bit samples at its own rate and channel count.
Decoded decode(const std::filesystem::path& file);
Decoded decodeFrom(std::string_view bytes);

}  // namespace eng::vorbis
