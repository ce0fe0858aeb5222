// Image files decoded at the detail they are shown at: PNGs of every kind shrink row by row to the
// same picture that a whole decode gives, and what cannot stream still loads.
#ifdef REPAIRSHOP_HAS_DESKTOP
#include "platform/sdl/ImageFile.h"
#include "support/AssetBytes.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

using RGBA = std::array<int, 4>;

// A 40 x 20 picture of `format` (SDL_image writes RGB24 as an opaque RGB PNG and INDEX8 as a palette
// PNG): the left half `left`, the right half `right`; loaded at `share` it is `wantW` x `wantH`.
struct Case {
  const char* name;
  Uint32 format;
  RGBA left, right;
  float share;
  int wantW, wantH;
};

SDL_Surface* picture(Uint32 format, RGBA left, RGBA right) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, SDL_BITSPERPIXEL(format), format);
  if (format == SDL_PIXELFORMAT_INDEX8) {
    const SDL_Color colours[2] = {{Uint8(left[0]), Uint8(left[1]), Uint8(left[2]), Uint8(left[3])},
                                  {Uint8(right[0]), Uint8(right[1]), Uint8(right[2]), Uint8(right[3])}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
  }
  auto fill = [&](SDL_Rect r, RGBA c, Uint32 index) {
    SDL_FillRect(s, &r, format == SDL_PIXELFORMAT_INDEX8 ? index : SDL_MapRGBA(s->format, Uint8(c[0]), Uint8(c[1]), Uint8(c[2]), Uint8(c[3])));
  };
  fill({0, 0, 20, 20}, left, 0);
  fill({20, 0, 20, 20}, right, 1);
  return s;
}

RGBA pixel(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  Uint32 v = 0;
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  SDL_memcpy(&v, p, s->format->BytesPerPixel);
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

struct ImageFileTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("image-file-test-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ImageFileTest, EveryKindOfPngShrinksToTheSamePictureAsAWholeDecode) {
  const RGBA red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clearGreen{0, 255, 0, 0}, halfWhite{255, 255, 255, 128};
  const Case cases[] = {
      {"rgba", SDL_PIXELFORMAT_RGBA32, red, halfWhite, 0.625f, 25, 13},
      {"opaque_rgb", SDL_PIXELFORMAT_RGB24, red, blue, 0.625f, 25, 13},
      {"palette", SDL_PIXELFORMAT_INDEX8, blue, red, 0.5f, 20, 10},
      {"full_detail", SDL_PIXELFORMAT_RGBA32, blue, clearGreen, 1.f, 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".png");
    SDL_Surface* src = picture(c.format, c.left, c.right);
    ASSERT_EQ(IMG_SavePNG(src, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(src);

    ImageFile f = loadImage(file.string(), c.share);
    ASSERT_TRUE(f.surface) << f.error;
    EXPECT_EQ(f.width, 40);
    EXPECT_EQ(f.height, 20);
    EXPECT_EQ(f.surface->w, c.wantW);
    EXPECT_EQ(f.surface->h, c.wantH);
    const bool opaque = c.format == SDL_PIXELFORMAT_RGB24;
    const RGBA wantLeft{c.left[0], c.left[1], c.left[2], opaque ? 255 : c.left[3]};
    const RGBA wantRight{c.right[0], c.right[1], c.right[2], opaque ? 255 : c.right[3]};
    // Every row, to the edges; only the columns at the seam blend the two colours.
    int wrong = 0;
    for (int y = 0; y < c.wantH; ++y)
      for (int x = 0; x < c.wantW; ++x)
        if (std::abs(x - c.wantW / 2) > 1) wrong += pixel(f.surface, x, y) != (x < c.wantW / 2 ? wantLeft : wantRight);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(decodeBytes(file.string(), c.share), static_cast<std::size_t>(c.wantW * c.wantH * 4))
        << "only the shrunk image is held while decoding";
    SDL_FreeSurface(f.surface);
  }
}

TEST_F(ImageFileTest, WhatCannotStreamStillLoadsAndABrokenFileSaysWhy) {
  // Interlaced: read whole, then shrunk.
  const fs::path interlaced = dir / "interlaced.png";
  test::writeText(interlaced, test::pngBytes(40, 20, true));
  ImageFile f = loadImage(interlaced.string(), 0.5f);
  ASSERT_TRUE(f.surface) << f.error;
  EXPECT_EQ(f.surface->w, 20);
  EXPECT_EQ(pixel(f.surface, 10, 5), (RGBA{0x80, 0x80, 0x80, 0x80}));
  SDL_FreeSurface(f.surface);

  // Not a PNG (a BMP named as the game names every sprite): refused before anything decodes it at
  // whatever size its header claims.
  SDL_Surface* src = picture(SDL_PIXELFORMAT_RGB24, {0, 0, 255, 255}, {0, 0, 255, 255});
  const fs::path bmp = dir / "flat.png";
  ASSERT_EQ(SDL_SaveBMP(src, bmp.string().c_str()), 0);
  SDL_FreeSurface(src);
  ImageFile notPng = loadImage(bmp.string(), 0.5f);
  EXPECT_EQ(notPng.surface, nullptr);
  EXPECT_EQ(notPng.error, "not a PNG file");

  // A PNG cut short in its pixels.
  src = picture(SDL_PIXELFORMAT_RGBA32, {255, 0, 0, 255}, {0, 255, 0, 255});
  const fs::path whole = dir / "whole.png", cut = dir / "cut.png";
  ASSERT_EQ(IMG_SavePNG(src, whole.string().c_str()), 0);
  SDL_FreeSurface(src);
  fs::copy_file(whole, cut);
  fs::resize_file(cut, fs::file_size(whole) - 20);
  ImageFile broken = loadImage(cut.string(), 0.5f);
  EXPECT_EQ(broken.surface, nullptr);
  EXPECT_FALSE(broken.error.empty());

  ImageFile missing = loadImage((dir / "none.png").string(), 0.5f);
  EXPECT_EQ(missing.surface, nullptr);
  EXPECT_FALSE(missing.error.empty());
}

// Gathers the bands an image arrives in into one surface, or takes it whole when `whole` says so;
// `stopAfter` bands stop the decoding.
struct Gather final : BandSink {
  bool whole = false;
  int stopAfter = -1;
  SDL_Surface* image = nullptr;
  std::vector<int> rows;  // of each band, in the order they came
  bool rowsInOrder = true;
  ~Gather() override {
    if (image) SDL_FreeSurface(image);
  }
  bool start(int, int, bool, SDL_Point made) override {
    if (whole) return false;
    image = SDL_CreateRGBSurfaceWithFormat(0, made.x, made.y, 32, SDL_PIXELFORMAT_RGBA32);
    return true;
  }
  SDL_Surface* take(SDL_Surface* band, int y, int n) override {
    int next = 0;
    for (int r : rows) next += r;
    rowsInOrder = rowsInOrder && y == next;
    rows.push_back(n);
    for (int i = 0; i < n; ++i)
      SDL_memcpy(static_cast<Uint8*>(image->pixels) + (y + i) * image->pitch,
                 static_cast<const Uint8*>(band->pixels) + i * band->pitch, static_cast<std::size_t>(image->w) * 4);
    const int w = band->w, h = band->h;
    SDL_FreeSurface(band);
    if (static_cast<int>(rows.size()) == stopAfter) return nullptr;
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  }
};

// Rows that differ from each other (and columns too), so that a row put in the wrong place shows.
SDL_Surface* gradient(Uint32 format, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint32 v = SDL_MapRGBA(s->format, Uint8(x * 255 / w), Uint8(y * 255 / h), Uint8((x + y) % 256), Uint8(128 + y % 128));
      SDL_memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, &v, s->format->BytesPerPixel);
    }
  return s;
}

int rowsDiffering(SDL_Surface* a, SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    n += SDL_memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0;
  return n;
}

TEST_F(ImageFileTest, BandsMakeTheSamePictureAsAWholeDecode) {
  struct Band {
    const char* name;
    Uint32 format;
    bool interlaced;
    float share;
    std::size_t bandBytes;
    int bands;  // that it arrives in
  };
  // 120 x 90 files; at 0.625 they are 75 x 56 (300 bytes a row), at 0.5 60 x 45.
  const Band cases[] = {
      {"rgba_a_row_at_a_time", SDL_PIXELFORMAT_RGBA32, false, 0.625f, 1, 56},
      {"opaque_in_nine_rows_and_a_short_last", SDL_PIXELFORMAT_RGB24, false, 0.625f, 9 * 300, 7},
      {"full_detail_in_one_band", SDL_PIXELFORMAT_RGBA32, false, 1.f, 1 << 20, 1},
      {"interlaced_whole_in_one_band", SDL_PIXELFORMAT_RGBA32, true, 0.5f, 1, 1},
  };
  for (const Band& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".png");
    if (c.interlaced) {
      test::writeText(file, test::pngBytes(120, 90, true));
    } else {
      SDL_Surface* src = gradient(c.format, 120, 90);
      ASSERT_EQ(IMG_SavePNG(src, file.string().c_str()), 0) << IMG_GetError();
      SDL_FreeSurface(src);
    }
    ImageFile whole = loadImage(file.string(), c.share);
    ASSERT_TRUE(whole.surface) << whole.error;
    SDL_Surface* wholeRgba = SDL_ConvertSurfaceFormat(whole.surface, SDL_PIXELFORMAT_RGBA32, 0);
    Gather sink;
    ImageFile banded = loadImage(file.string(), c.share, c.share, false, sink, c.bandBytes);
    EXPECT_TRUE(banded.error.empty()) << banded.error;
    EXPECT_EQ(banded.surface, nullptr) << "every row went to the sink";
    EXPECT_EQ(banded.width, 120);
    ASSERT_TRUE(sink.image);
    EXPECT_EQ(static_cast<int>(sink.rows.size()), c.bands);
    EXPECT_TRUE(sink.rowsInOrder);
    ASSERT_EQ(sink.image->h, wholeRgba->h);
    EXPECT_EQ(rowsDiffering(sink.image, wholeRgba), 0);
    SDL_FreeSurface(wholeRgba);
    SDL_FreeSurface(whole.surface);
  }
}

TEST_F(ImageFileTest, ASinkCanTakeAnImageWholeStopItOrLoseItToABrokenFile) {
  SDL_Surface* src = gradient(SDL_PIXELFORMAT_RGBA32, 120, 90);
  const fs::path file = dir / "g.png", cut = dir / "cut.png";
  ASSERT_EQ(IMG_SavePNG(src, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(src);

  Gather whole;
  whole.whole = true;  // small enough for an atlas page
  ImageFile f = loadImage(file.string(), 0.5f, 0.5f, false, whole, 1);
  ASSERT_TRUE(f.surface) << f.error;
  EXPECT_EQ(f.surface->h, 45);
  EXPECT_TRUE(whole.rows.empty());
  SDL_FreeSurface(f.surface);

  Gather stopping;
  stopping.stopAfter = 3;
  ImageFile stopped = loadImage(file.string(), 0.5f, 0.5f, false, stopping, 1);
  EXPECT_EQ(stopping.rows.size(), 3u) << "no row decoded after the sink said stop";
  EXPECT_FALSE(stopped.error.empty());

  // Cut short in its pixels: some bands came, then the error that they are to be thrown away.
  fs::copy_file(file, cut);
  fs::resize_file(cut, fs::file_size(file) / 2);
  Gather broken;
  ImageFile b = loadImage(cut.string(), 0.5f, 0.5f, false, broken, 1);
  EXPECT_EQ(b.surface, nullptr);
  EXPECT_FALSE(b.error.empty());
  EXPECT_LT(broken.rows.size(), 45u);
}

TEST_F(ImageFileTest, WhatIsNoSpriteIsRefusedBeforeAnythingIsDecoded) {
  struct Case {
    const char* name;
    std::function<fs::path()> make;
    std::string error;  // a part of it
  };
  const Case cases[] = {
      {"a header claiming 30000 x 30000 pixels",
       [&] {
         test::writeText(dir / "huge.png", test::pngClaiming(30000, 30000));
         return dir / "huge.png";
       },
       "30000 x 30000 pixels, more than the 16777216 a sprite may have"},
      {"a named pipe",
       [&] {
         ::mkfifo((dir / "pipe.png").c_str(), 0644);
         return dir / "pipe.png";
       },
       "a named pipe, not a file"},
      {"a link to /dev/zero",
       [&] {
         fs::create_symlink("/dev/zero", dir / "zero.png");
         return dir / "zero.png";
       },
       "a device, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = c.make();
    ImageFile f = loadImage(file.string(), 1.f);
    EXPECT_EQ(f.surface, nullptr);
    EXPECT_NE(f.error.find(c.error), std::string::npos) << f.error;
    EXPECT_EQ(decodeBytes(file.string(), 1.f), 0u);
    EXPECT_EQ(shrunkSize(file.string(), 1.f).x, 0);
  }
}

}  // namespace
#endif
