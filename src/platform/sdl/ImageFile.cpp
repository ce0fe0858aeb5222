#include "platform/sdl/ImageFile.h"

#ifdef REPAIRSHOP_HAS_LIBPNG
#include <png.h>
#else
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/ImageCheck.h"

namespace eng {

namespace {

// Where destination pixel `i` of `to` samples a source of `from` pixels: the two neighbours and the
// weight of the second (bilinear, pixel centres aligned).
struct Tap {
  int a, b;
  unsigned w;  // in 256ths
};

Tap tap(int i, int from, int to) {
  const float scale = static_cast<float>(from) / static_cast<float>(to);
  const float f = std::clamp((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.f, static_cast<float>(from - 1));
  const int a = static_cast<int>(f);
  return {a, std::min(a + 1, from - 1), static_cast<unsigned>((f - static_cast<float>(a)) * 256.f + 0.5f)};
}

std::vector<Tap> taps(int from, int to) {
  std::vector<Tap> out(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) out[static_cast<std::size_t>(i)] = tap(i, from, to);
  return out;
}

// One destination row of `channels`-byte pixels from two source rows of `bytes`, into RGBA. The two
// rows are mixed first, in one straight pass the compiler vectorises, into `mix` (`bytes` long); then
// each pixel takes its two columns of the mix. In fixed point (256ths): this is most of a backdrop's
// decoding time beside inflating it.
void blendRow(const Uint8* r0, const Uint8* r1, unsigned wy, std::size_t bytes, const std::vector<Tap>& xs,
              int channels, std::uint16_t* mix, Uint8* dst) {
  const unsigned keep = 256 - wy;
  for (std::size_t i = 0; i < bytes; ++i) mix[i] = static_cast<std::uint16_t>(r0[i] * keep + r1[i] * wy);
  const auto ch = static_cast<std::size_t>(channels);
  for (std::size_t x = 0; x < xs.size(); ++x, dst += 4) {
    const Tap& h = xs[x];
    const std::uint16_t* a = mix + static_cast<std::size_t>(h.a) * ch;
    const std::uint16_t* b = mix + static_cast<std::size_t>(h.b) * ch;
    const unsigned wa = 256 - h.w, wb = h.w;
    for (std::size_t c = 0; c < ch; ++c) dst[c] = static_cast<Uint8>((a[c] * wa + b[c] * wb + 32768u) >> 16);
    if (channels == 3) dst[3] = 255;
  }
}

// Bilinear samples of an opaque 24-bit image straight into a smaller RGBA32 one: the full-size 32-bit
// copy that SDL's own stretch needs is never made.
SDL_Surface* shrinkRgb(SDL_Surface* s, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out || SDL_LockSurface(s) != 0) {
    if (out) SDL_FreeSurface(out);
    return nullptr;
  }
  const auto* src = static_cast<const Uint8*>(s->pixels);
  const std::vector<Tap> xs = taps(s->w, w);
  const std::size_t bytes = static_cast<std::size_t>(s->w) * 3;
  std::vector<std::uint16_t> mix(bytes);
  for (int y = 0; y < h; ++y) {
    const Tap v = tap(y, s->h, h);
    blendRow(src + static_cast<std::ptrdiff_t>(v.a) * s->pitch, src + static_cast<std::ptrdiff_t>(v.b) * s->pitch, v.w,
             bytes, xs, 3, mix.data(), static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
  }
  SDL_UnlockSurface(s);
  return out;
}

// The image at `share` of its size, filtered; the surface itself when no smaller copy can be made.
SDL_Surface* shrink(SDL_Surface* s, float share) {
  const int w = shrunkSide(s->w, share), h = shrunkSide(s->h, share);
  if (w == s->w && h == s->h) return s;
  SDL_Surface* out = nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGB24) {
    out = shrinkRgb(s, w, h);
  } else {
    SDL_Surface* src = s->format->BytesPerPixel == 4 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return s;
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
    if (out && SDL_SoftStretchLinear(src, nullptr, out, nullptr) != 0) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
    if (src != s) SDL_FreeSurface(src);
  }
  if (!out) return s;
  SDL_FreeSurface(s);
  return out;
}

#ifndef REPAIRSHOP_HAS_LIBPNG
// Whether a decoded surface has nothing that lets what is behind it show through.
bool opaqueSurface(const SDL_Surface* s) {
  return !SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !SDL_ISPIXELFORMAT_INDEXED(s->format->format) &&
         !SDL_HasColorKey(const_cast<SDL_Surface*>(s));
}

// The whole image decoded by SDL_image from the open file, which it closes.
ImageFile loadWhole(std::FILE* in, float share, float opaqueShare) {
  ImageFile f;
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromFP(in, SDL_TRUE), 1);
  if (!s) {
    f.error = IMG_GetError();
    return f;
  }
  f.width = s->w;
  f.height = s->h;
  f.opaque = opaqueSurface(s);
  f.surface = shrink(s, f.opaque ? opaqueShare : share);
  return f;
}
#endif

struct PngHeader {
  std::size_t width = 0, height = 0;
  bool interlaced = false;
  std::string problem;  // why the file is refused before decoding: no PNG, or beyond the pixel budget
};

// The header of an open PNG file, without decoding it; the file is left at its start.
PngHeader pngHeader(std::FILE* f) {
  char head[33] = {};
  const std::size_t n = std::fread(head, 1, sizeof head, f);
  std::rewind(f);
  const ImageCheck c = checkPngHeader(std::string_view(head, n));
  if (!c.problem.empty()) return {0, 0, false, c.problem};
  return {c.width, c.height, head[28] != 0, ""};
}

// The same from a file name; a refused file (a pipe, a device, too large) reads as no PNG.
PngHeader pngHeader(const std::string& file) {
  PngHeader h;
  std::FILE* f = openRegularFile(file, filecap::kSprite, h.problem);
  if (!f) return h;
  h = pngHeader(f);
  std::fclose(f);
  return h;
}

#ifdef REPAIRSHOP_HAS_LIBPNG
struct PngRead {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  SDL_Surface* out = nullptr;
  std::vector<Uint8> rows[2];  // the last two source rows read
  std::vector<std::uint16_t> mix;  // the two mixed
  std::vector<Tap> across;     // where each column of the shrunk image samples a row
  SDL_Surface* whole = nullptr;       // an interlaced image, read whole
  std::vector<Uint8*> rowStarts;      // its rows
  BandSink* sink = nullptr;           // where the rows go a band at a time, if anywhere
  std::size_t bandBytes = 0;
  bool streamed = false;              // the sink took the rows: `out` holds a band, not the image
  char error[200] = {};
  ~PngRead() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
    if (out) SDL_FreeSurface(out);
    if (whole) SDL_FreeSurface(whole);
  }
};

void pngFailed(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(r->error, sizeof r->error, "%s", message);
  png_longjmp(png, 1);
}
void pngWarned(png_structp, png_const_charp) {}

// Reads rows into `r.out`, shrinking as it goes; an interlaced file, whose rows come in seven passes,
// is read whole into `r.whole` instead. Nothing with a destructor lives in this frame, so that libpng's
// long jump out of an error leaves nothing behind; `r` owns what was made.
bool readShrunk(PngRead& r, float share, float opaqueShare, int& fileW, int& fileH) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  png_read_info(r.png, r.info);
  const int w = static_cast<int>(png_get_image_width(r.png, r.info));
  const int h = static_cast<int>(png_get_image_height(r.png, r.info));
  const bool interlaced = png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE;
  // Any PNG as 8-bit RGBA, or RGB when it has no transparency (shrunk into RGBA with opaque alpha).
  png_set_expand(r.png);
  png_set_strip_16(r.png);
  png_set_gray_to_rgb(r.png);
  if (interlaced) png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  const int channels = png_get_channels(r.png, r.info);
  if (channels != 3 && channels != 4) return false;
  fileW = w, fileH = h;
  if (interlaced) {
    r.whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, channels * 8,
                                             channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    if (!r.whole) return false;
    r.rowStarts.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      r.rowStarts[static_cast<std::size_t>(y)] = static_cast<Uint8*>(r.whole->pixels) + static_cast<std::ptrdiff_t>(y) * r.whole->pitch;
    png_read_image(r.png, r.rowStarts.data());
    return true;
  }
  // No alpha channel and no transparent colour: opaque, made at the share it is shown at.
  const float made = channels == 3 ? opaqueShare : share;
  const int ow = shrunkSide(w, made), oh = shrunkSide(h, made);
  r.streamed = r.sink && r.sink->start(w, h, channels == 3, {ow, oh});
  // Bands of at least `bandBytes` (all the same size, the last one filled in part).
  const std::size_t rowBytesOut = static_cast<std::size_t>(ow) * 4;
  const int band = r.streamed ? std::clamp(static_cast<int>((r.bandBytes + rowBytesOut - 1) / rowBytesOut), 1, oh) : oh;
  r.out = SDL_CreateRGBSurfaceWithFormat(0, ow, band, 32, SDL_PIXELFORMAT_RGBA32);
  if (!r.out) return false;
  const std::size_t rowBytes = png_get_rowbytes(r.png, r.info);
  for (auto& row : r.rows) row.resize(rowBytes);
  r.mix.resize(rowBytes);
  r.across = taps(w, ow);
  int read = -1;   // index of the last source row read, which is in rows[read % 2]
  int first = 0;   // the image's row that the first row of `out` holds
  for (int y = 0; y < oh; ++y) {
    const Tap v = ow == w && oh == h ? Tap{y, y, 0} : tap(y, h, oh);
    while (read < v.b) {
      ++read;
      png_read_row(r.png, r.rows[read % 2].data(), nullptr);
    }
    blendRow(r.rows[v.a % 2].data(), r.rows[v.b % 2].data(), v.w, rowBytes, r.across, channels, r.mix.data(),
             static_cast<Uint8*>(r.out->pixels) + static_cast<std::ptrdiff_t>(y - first) * r.out->pitch);
    if (r.streamed && (y - first + 1 == band || y + 1 == oh)) {
      r.out = r.sink->take(r.out, first, y - first + 1);  // the band is the sink's now
      if (!r.out) {
        std::snprintf(r.error, sizeof r.error, "stopped");
        return false;
      }
      first = y + 1;
    }
  }
  return true;  // the rows below the last one sampled are not needed
}

// The PNG decoded by libpng from the open file, which it closes: shrunk as it is read, or read whole
// and shrunk after when it is interlaced.
ImageFile loadPng(std::FILE* in, float share, float opaqueShare, bool checked, BandSink* sink, std::size_t bandBytes) {
  ImageFile f;
  PngRead r;
  r.file = in;
  r.sink = sink;
  r.bandBytes = bandBytes;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, pngFailed, pngWarned);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.info) {
    f.error = "cannot start the PNG decoder";
    return f;
  }
  if (checked) {
    // Every chunk's checksum was found right as the file was first read: not again. The inflated data
    // stays bounded by the header either way.
    png_set_crc_action(r.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  }
  int w = 0, h = 0;
  if (!readShrunk(r, share, opaqueShare, w, h)) {
    f.error = std::string("broken PNG file: ") + (r.error[0] ? r.error : "no RGB or RGBA pixels");
    return f;
  }
  f.width = w;
  f.height = h;
  f.opaque = png_get_channels(r.png, r.info) == 3;
  if (r.whole) {
    f.surface = shrink(r.whole, f.opaque ? opaqueShare : share);
    r.whole = nullptr;  // shrink() kept or freed it
  } else if (r.streamed) {
    // every row went to the sink; `out` is the spare band
  } else {
    f.surface = r.out;
    r.out = nullptr;
  }
  return f;
}
struct PngWrite {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char error[200] = {};
  ~PngWrite() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

void pngWriteFailed(png_structp png, png_const_charp message) {
  auto* w = static_cast<PngWrite*>(png_get_error_ptr(png));
  std::snprintf(w->error, sizeof w->error, "%s", message);
  png_longjmp(png, 1);
}

bool writeRows(PngWrite& w, SDL_Surface* s) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, w.file);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png, w.info);
  for (int y = 0; y < s->h; ++y)
    png_write_row(w.png, static_cast<png_const_bytep>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
  png_write_end(w.png, nullptr);
  return true;
}
#endif

}  // namespace

bool savePng(SDL_Surface* rgb, const std::string& file, std::string& error) {
#ifdef REPAIRSHOP_HAS_LIBPNG
  if (rgb->format->format != SDL_PIXELFORMAT_RGB24) {
    error = "not an RGB image";
    return false;
  }
  PngWrite w;
  w.file = std::fopen(file.c_str(), "wb");
  if (!w.file) {
    error = std::strerror(errno);
    return false;
  }
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, pngWriteFailed, pngWarned);
  if (w.png) w.info = png_create_info_struct(w.png);
  const bool written = w.info && writeRows(w, rgb);
  const bool closed = std::fclose(w.file) == 0;
  w.file = nullptr;
  if (!written || !closed) {
    error = w.error[0] ? w.error : "cannot write the file";
    return false;
  }
  return true;
#else
  if (IMG_SavePNG(rgb, file.c_str()) == 0) return true;
  error = IMG_GetError();
  return false;
#endif
}

int shrunkSide(int side, float share) {
  if (share >= 0.999f) return side;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * share)));
}

namespace {

// A whole decoded image handed to a sink as its one band, in the sink's RGBA32, unless it asks for it
// whole.
void wholeToSink(ImageFile& f, BandSink& sink) {
  SDL_Surface* s = f.surface;
  if (!s || !sink.start(f.width, f.height, f.opaque, {s->w, s->h})) return;
  f.surface = nullptr;
  if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
      f.error = SDL_GetError();
      return;
    }
    s = rgba;
  }
  if (SDL_Surface* spare = sink.take(s, 0, s->h)) SDL_FreeSurface(spare);
}

// The file decoded whole, or row by row into `sink` where it streams.
ImageFile loadAny(const std::string& file, float share, float opaqueShare, bool checked, BandSink* sink,
                  std::size_t bandBytes) {
  ImageFile f;
  std::FILE* in = openRegularFile(file, filecap::kSprite, f.error);
  if (!in) return f;
  // Sprites are PNGs: the header says the size before a byte is decoded, and one beyond the pixel
  // budget is refused here (a 6 KB file may claim 30000 x 30000 pixels).
  const PngHeader png = pngHeader(in);
  if (!png.problem.empty()) {
    std::fclose(in);
    f.error = png.problem;
    return f;
  }
#ifdef REPAIRSHOP_HAS_LIBPNG
  f = loadPng(in, share, opaqueShare, checked, png.interlaced ? nullptr : sink, bandBytes);
#else
  (void)checked, (void)bandBytes;
  f = loadWhole(in, share, opaqueShare);
#endif
  if (sink && f.surface) wholeToSink(f, *sink);
  return f;
}

}  // namespace

ImageFile loadImage(const std::string& file, float share, float opaqueShare, bool checked, BandSink& sink,
                    std::size_t bandBytes) {
  return loadAny(file, share, opaqueShare, checked, &sink, bandBytes);
}

ImageFile loadImage(const std::string& file, float share, float opaqueShare, bool checked) {
  return loadAny(file, share, opaqueShare, checked, nullptr, 0);
}

SDL_Point shrunkSize(const std::string& file, float share) {
  const PngHeader png = pngHeader(file);
  if (png.width == 0 || png.height == 0) return {0, 0};  // within the pixel budget when not 0
  return {shrunkSide(static_cast<int>(png.width), share), shrunkSide(static_cast<int>(png.height), share)};
}

std::size_t decodeBytes(const std::string& file, float share) { return planImage(file, share).bytes; }

ImagePlan planImage(const std::string& file, float share) {
  const PngHeader png = pngHeader(file);
  if (png.width == 0 || png.height == 0) return {};
  ImagePlan plan;
  plan.size = {shrunkSide(static_cast<int>(png.width), share), shrunkSide(static_cast<int>(png.height), share)};
  std::size_t w = png.width, h = png.height;
#ifdef REPAIRSHOP_HAS_LIBPNG
  plan.streams = !png.interlaced;
  if (!png.interlaced) {
    w = static_cast<std::size_t>(shrunkSide(static_cast<int>(w), share));
    h = static_cast<std::size_t>(shrunkSide(static_cast<int>(h), share));
  }
#endif
  plan.bytes = w * h * 4;
  return plan;
}

}  // namespace eng
