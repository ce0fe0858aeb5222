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

// Where an image's rows go as they are made, a band at a time, so that an image that becomes a texture
// of its own is never held whole (a backdrop is 7 MB at a 1200 x 800 view, 13 MB at 2340 x 1080).
// Called on the decoding thread.
class BandSink {
 public:
  virtual ~BandSink() = default;
  // Before the first row: the file's size, whether it is opaque, and the size it is made at. False:
  // decode it whole instead (an image small enough for an atlas page).
  virtual bool start(int fileW, int fileH, bool opaque, SDL_Point made) = 0;
  // `rows` rows of the image from row `y`, RGBA32, in `band`, which the sink owns from now on. It
  // returns the surface to fill next (of the same size), or null to stop decoding.
  virtual SDL_Surface* take(SDL_Surface* band, int y, int rows) = 0;
};

// The image of `file` at `share` of its size (at most 1), filtered bilinearly. An image without an
// alpha channel (the art exports opaque images so: the backdrops) is made at `opaqueShare` instead, the
// exact share it is shown at, so that it can be drawn texel for pixel and without blending.
// `checked`: the file was read whole and every chunk's checksum found right (the engine's resources do
// that as a scene names a sprite), so the decoder does not check them again.
ImageFile loadImage(const std::string& file, float share, float opaqueShare, bool checked = false);
inline ImageFile loadImage(const std::string& file, float share) { return loadImage(file, share, share); }
// The same handed to `sink` in bands of about `bandBytes`, unless its start() asks for it whole; the
// result then holds no surface. What cannot stream (an interlaced PNG, or no libpng) arrives as one
// band. An error may come after some bands: the sink's rows are then to be thrown away.
ImageFile loadImage(const std::string& file, float share, float opaqueShare, bool checked, BandSink& sink,
                    std::size_t bandBytes);

// Bytes of decoded pixels that loading `file` at `share` holds at its height: the shrunk image alone
// when it streams, the full size when it decodes whole. 0 when the file's header cannot be read.
std::size_t decodeBytes(const std::string& file, float share);

// What decoding `file` at `share` will make and hold, from one reading of its header: the size, and
// decodeBytes(). 0 x 0 and 0 when the header cannot be read.
struct ImagePlan {
  SDL_Point size{0, 0};
  std::size_t bytes = 0;
  bool streams = false;  // decoded row by row (else whole): it can go to a sink in bands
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
