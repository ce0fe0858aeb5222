#pragma once
// What a back end keeps on a drawn component (a sprite, a slider's images, a raw image, a particle
// system, a text), so that a steady frame draws it without looking anything up: the back end's cache
// entry it was last drawn with, and what that entry was found for. The back end fills it and checks it
// against the component's own fields and its cache's generation (any image loaded or let go empties
// every handle at once); game code leaves it alone.
#include <cstdint>
#include <string>

namespace eng {

struct DrawHandle {
  std::string key;               // the path, text or preset name it was filled for
  void* entry = nullptr;         // the back end's cache entry for `key`; null when none is held
  std::uint64_t generation = 0;  // the cache's when filled (never 0 for a filled one)
  int width = -1, height = -1;   // pixels of the image file, once known for `key`
  int size = 0, form = 0;        // a text's pixels per em, and its wrap width, weight and alignment
  bool noted = false;            // the cache was told that `key` shows nothing (no entry held)
};

}  // namespace eng
