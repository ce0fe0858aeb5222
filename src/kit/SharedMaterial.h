#pragma once
// Texture offsets of shared materials, one per sprite image: scrolling a background moves the texture
// of every renderer that shows the same image. A renderer that draws offsets reads them here.
#include <string_view>

#include "platform/Math.h"

namespace kit {

struct SharedMaterial {
  static eng::Vec2 offset(std::string_view sprite);
  static void setOffset(std::string_view sprite, eng::Vec2 offset);
};

}  // namespace kit
