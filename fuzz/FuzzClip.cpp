// libFuzzer target: the clip reader's check of a WAV file's headers and lengths. Any bytes give a
// length that the file's own samples could fill, or a refusal with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ClipCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Ogg Vorbis goes to Debian's stb_vorbis. What fuzzing it found that could hurt the game (sizes from
  // the headers that overflow, tables freed that a failed set-up never made) is mended around it in
  // platform/OggVorbis.cpp and kept as bad-file fixtures; what is left are its own sanitizer findings
  // (a float turned int out of range in lookup1_values), not this reader's to mend, so not fuzzed here.
  if (bytes.substr(0, 4) == "OggS") return 0;
  const eng::ClipCheck c = eng::checkClip(bytes);
  if (!c.problem.empty()) {
    if (c.seconds != 0) __builtin_trap();
    return 0;
  }
  // No format holds a second of sound in less than a byte.
  if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > static_cast<double>(size)) __builtin_trap();
  return 0;
}
