// libFuzzer target: the clip reader's check of a sound file's headers and lengths. Any bytes give a
// length that the file's own samples could fill, or a refusal with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ClipCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const eng::ClipCheck c = eng::checkClip(bytes);
  if (!c.problem.empty()) {
    if (c.seconds != 0) __builtin_trap();
    return 0;
  }
  // No format holds a second of sound in less than a byte.
  if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > static_cast<double>(size)) __builtin_trap();
  return 0;
}
