#pragma once
// Image files decoded at the detail they are shown at. A PNG is shrunk row by row as it is read, so
// its full-size pixels never exist at once (a 1920 x 1280 background would take 9.8 MB); an interlaced
// one is read whole and shrunk after. Through libpng alone on the desktop, so the window loads no
// other image library; builds without libpng (the browser's) decode whole through SDL_image. Safe on
// any thread.
#include <SDL.h>

#include <cstddef>
#include <string>

namespace eng {

struct ImageFile {
  SDL_Surface* surface = nullptr;  // `share` of the file's size, RGBA32 or the file's own format
  int width = 0, height = 0;       // of the file
  std::string error;               // why there is no surface
  bool opaque = false;             // the file has no alpha channel: nothing behind it shows through
};

// The image of `file` at `share` of its size (at most 1), filtered bilinearly. An image without an
// alpha channel (the art exports opaque images so: the backdrops) is made at `opaqueShare` instead, the
// exact share it is shown at, so that it can be drawn texel for pixel and without blending.
// `checked`: the file was read whole and every chunk's checksum found right (the engine's resources do
// that as a scene names a sprite), so the decoder does not check them again.
ImageFile loadImage(const std::string& file, float share, float opaqueShare, bool checked = false);
inline ImageFile loadImage(const std::string& file, float share) { return loadImage(file, share, share); }

// Bytes of decoded pixels that loading `file` at `share` holds at its height: the shrunk image alone
// when it streams, the full size when it decodes whole. 0 when the file's header cannot be read.
std::size_t decodeBytes(const std::string& file, float share);

// What decoding `file` at `share` will make and hold, from one reading of its header: the size, and
// decodeBytes(). 0 x 0 and 0 when the header cannot be read.
struct ImagePlan {
  SDL_Point size{0, 0};
  std::size_t bytes = 0;
};
ImagePlan planImage(const std::string& file, float share);

// Writes an RGB24 surface as a PNG file (the window's screenshots); false with `error` set when it
// cannot.
bool savePng(SDL_Surface* rgb, const std::string& file, std::string& error);

// A side of an image at `share`, as loadImage makes it.
int shrunkSide(int side, float share);
// The size of a PNG file at `share`, from its header; 0 x 0 when it is no PNG.
SDL_Point shrunkSize(const std::string& file, float share);

}  // namespace eng
