// libFuzzer target: the sprite reader's check of a PNG file's whole structure. Any bytes are accepted
// with a size within the pixel budget, or refused with a reason; the header check never accepts what
// the whole check finds too large, and never disagrees on the size.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ImageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const eng::ImageCheck whole = eng::checkPng(bytes);
  const eng::ImageCheck head = eng::checkPngHeader(bytes);
  if (whole.problem.empty()) {
    if (whole.width == 0 || whole.height == 0) __builtin_trap();
    if (std::uint64_t{whole.width} * whole.height > eng::kMaxImagePixels) __builtin_trap();
    if (!head.problem.empty() || head.width != whole.width || head.height != whole.height) __builtin_trap();
  } else if (whole.width || whole.height) {
    __builtin_trap();  // a refused file has no size
  }
  return 0;
}
