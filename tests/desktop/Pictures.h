#pragma once
// Pictures for the desktop tests: flat test images written as PNG, and screenshots read back.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace testing_support {

using RGB = std::array<int, 3>;

struct Picture {
  int width = 0, height = 0;
  std::vector<RGB> pixels;

  RGB at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Pixel of a world point, for a 1200 x 800 view of the default camera (125 px per unit).
  RGB atWorld(float x, float y, int left = 0, int top = 0) const {
    return at(left + static_cast<int>((x + 4.8f) * 125), top + static_cast<int>((3.2f - y) * 125));
  }
  // Length of the run of pixels near `colour` on row y.
  int run(int y, RGB colour, int* first = nullptr) const {
    int n = 0;
    for (int x = 0; x < width; ++x)
      if (near(at(x, y), colour)) {
        if (n == 0 && first) *first = x;
        ++n;
      }
    return n;
  }
  static bool near(RGB a, RGB b, int tolerance = 12) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) > tolerance) return false;
    return true;
  }
};

inline Picture load(const std::filesystem::path& file) {
  Picture p;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  p.width = s->w;
  p.height = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
      p.pixels.push_back({px[0], px[1], px[2]});
    }
  SDL_FreeSurface(s);
  return p;
}

// A flat test image; `split` gives its right half a second colour.
inline void writeImage(const std::filesystem::path& file, int w, int h, RGB left, std::optional<RGB> right = {}) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect l{0, 0, right ? w / 2 : w, h}, r{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &l, SDL_MapRGBA(s->format, static_cast<Uint8>(left[0]), static_cast<Uint8>(left[1]),
                                  static_cast<Uint8>(left[2]), 255));
  if (right)
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<Uint8>((*right)[0]), static_cast<Uint8>((*right)[1]),
                                    static_cast<Uint8>((*right)[2]), 255));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

inline const RGB kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhitePx{255, 255, 255}, kBars{0x2B, 0x2D, 0x42};

}  // namespace testing_support
