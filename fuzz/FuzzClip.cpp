// libFuzzer target: the clip reader's check of a WAV or Ogg Vorbis file's headers and lengths, and the
// mixer's decoding of an Ogg Vorbis file that the check accepts. Any bytes give a length that the
// file's own samples could fill, or a refusal with a reason; a decoded clip holds whole frames of a
// rate and channel count a clip may have.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ClipCheck.h"
#include "platform/OggVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const eng::ClipCheck c = eng::checkClip(bytes);
  if (!c.problem.empty()) {
    if (c.seconds != 0) __builtin_trap();
    return 0;
  }
  // No format holds a second of sound in less than a byte.
  if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > static_cast<double>(size)) __builtin_trap();
  if (bytes.substr(0, 4) != "OggS") return 0;  // the window's WAVs go to SDL, not fuzzed here
  const eng::vorbis::Decoded d = eng::vorbis::decodeFrom(bytes);
  if (d.error.empty() == d.samples.empty()) __builtin_trap();  // sound, or a reason
  if (!d.samples.empty() && (d.channels < 1 || d.rate < 1 || d.samples.size() % static_cast<std::size_t>(d.channels)))
    __builtin_trap();
  return 0;
}
