// Files of the kinds the game ships few or none of, as the window reads them: interlaced, 16-bit,
// palette-with-transparency, animated and grey-with-alpha PNGs give the pixels a reference decoder
// (stb_image) gives; WAVs of odd channel counts, 24 and 8 bits give the samples they hold, mixed down
// to the device's one channel; and a font that is not a font ends a window run with one line. The
// files are in tests/files/ (made by tests/files/make.py).
#ifdef REPAIRSHOP_HAS_DESKTOP
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "desktop/XServer.h"
#include "platform/ClipCheck.h"
#include "platform/Engine.h"
#include "platform/ImageCheck.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/ImageFile.h"
#include "platform/sdl/MixerAudio.h"
#include "support/TempDir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

// Both tests that compare decoded files take their inputs from here by name; REPAIRSHOP_TEST_DIR
// comes from the build, so the working directory does not matter.
const fs::path kFiles = fs::path(REPAIRSHOP_TEST_DIR) / "files";

// Checks each file twice: checkPng on the raw bytes must find no problem and report the
// reference's size, then loadImage must give the same pixels. A failed ASSERT ends the whole test,
// so the names after it go unchecked; a failed EXPECT does not.
TEST(OddFiles, EveryKindOfPngDecodesToTheReferencePixels) {
  for (const char* name : {"png-interlaced", "png-16-bit", "png-palette-transparent", "png-animated",
                           "png-grey-alpha", "png-grey-alpha-16-bit-interlaced"}) {
    SCOPED_TRACE(name);
    const fs::path file = kFiles / (std::string(name) + ".png");
    const eng::ImageCheck check = eng::checkPng(test::readText(file));
    EXPECT_EQ(check.problem, "");

    int w = 0, h = 0, n = 0;
    // The last argument forces four 8-bit channels whatever the file holds, so 16-bit and grey
    // files compare like the rest; `n` only receives the file's own channel count. For an animated
    // PNG, stb_image skips the animation chunks and gives the default image.
    unsigned char* want = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(want) << stbi_failure_reason();
    EXPECT_EQ(check.width, static_cast<unsigned>(w));
    EXPECT_EQ(check.height, static_cast<unsigned>(h));

    eng::ImageFile got = eng::loadImage(file.string(), 1.f);
    ASSERT_TRUE(got.surface) << got.error;
    // RGBA32 puts the bytes in R, G, B, A order on any machine, which is stb_image's order, so
    // memcmp can compare whole pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(got.surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(got.surface);
    ASSERT_TRUE(rgba);
    ASSERT_EQ(rgba->w, w);
    ASSERT_EQ(rgba->h, h);
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // SDL rows may be padded, so they step by pitch; the reference is packed at w * 4 bytes a
        // row.
        const auto* a = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const unsigned char* b = want + (y * w + x) * 4;
        if (std::memcmp(a, b, 4) == 0) continue;
        // Only the first mismatch is described, while all are counted. The unary plus prints the
        // bytes as numbers, not characters.
        if (!wrong++)
          first << "first at " << x << ", " << y << ": " << +a[0] << " " << +a[1] << " " << +a[2] << " " << +a[3]
                << ", the reference " << +b[0] << " " << +b[1] << " " << +b[2] << " " << +b[3];
      }
    EXPECT_EQ(wrong, 0) << first.str();
    SDL_FreeSurface(rgba);
    stbi_image_free(want);
  }
}

// The frames of a PCM WAV as the file holds them: the mean of their channels, at 16 bits.
std::vector<int> meanOfChannels(const std::string& wav, int channels, int bits) {
  // Samples are read from byte 44, the length of a plain PCM header; no chunks are walked, so a
  // test file with any extra chunk before its data would give wrong values here.
  const std::size_t at = 44, bytes = static_cast<std::size_t>(bits / 8);
  std::vector<int> out;
  // Steps one frame at a time; a partial frame at the end is dropped.
  for (std::size_t i = at; i + bytes * channels <= wav.size(); i += bytes * channels) {
    long sum = 0;
    for (int c = 0; c < channels; ++c) {
      const auto* p = reinterpret_cast<const unsigned char*>(wav.data()) + i + c * bytes;
      // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512. 24-bit
      // ones are shifted to the top of 32 bits to bring the sign into place, then cut to the upper
      // 16: 0x800000 becomes -32768.
      if (bits == 8) sum += (p[0] - 128) * 256;
      else if (bits == 16) sum += static_cast<std::int16_t>(p[0] | p[1] << 8);
      else sum += static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) << 8) >> 16;
    }
    // Division truncates towards zero: a sum of -7 over 3 channels gives -2.
    out.push_back(static_cast<int>(sum / channels));
  }
  return out;
}

TEST(OddFiles, WavsOfEveryChannelCountAndSampleSizeMixDownToTheirSamples) {
  struct Case {
    const char* name;
    int channels, bits, rate;
  };
  const Case cases[] = {
      {"wav-3-channels", 3, 16, 22050},
      {"wav-5-channels-24-bit", 5, 24, 22050},
      {"wav-8-bit", 1, 8, 22050},
      {"wav-8-bit-7-channels", 7, 8, 11025},
  };
  test::TempDir assets;
  fs::create_directories(assets / "audio");
  eng::EngineConfig config;
  config.assets = assets.path();
  eng::Engine e(config);
  {
    eng::MixerAudio mixer(e, {"dummy"});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string bytes = test::readText(kFiles / (std::string(c.name) + ".wav"));
      // The clip has to be in the assets folder before it is asked for below, where its name
      // carries no extension.
      test::writeText(assets / "audio" / (std::string(c.name) + ".wav"), bytes);
      const std::vector<int> want = meanOfChannels(bytes, c.channels, c.bits);
      const eng::ClipCheck check = eng::checkClip(bytes);
      EXPECT_EQ(check.problem, "");
      // `want` holds one value per frame, not per channel, so its size over the file's rate is the
      // length in seconds.
      EXPECT_DOUBLE_EQ(check.seconds, static_cast<double>(want.size()) / c.rate);

      const auto* got = mixer.samples(e.resources().clip("audio/" + std::string(c.name)));
      ASSERT_TRUE(got);
      // Expected length at the mixer's rate; the two frames of slack below leave room for rounding
      // in the conversion.
      const double frames = static_cast<double>(want.size()) * eng::MixerAudio::kRate / c.rate;
      EXPECT_NEAR(static_cast<double>(got->size()), frames, 2);
      if (c.rate != eng::MixerAudio::kRate) continue;  // resampled: the length is what can be held to
      int wrong = 0;
      // Stops at the shorter of the two, since the lengths may differ slightly, and allows a
      // difference of 2 in 16-bit units for rounding in the mix.
      for (std::size_t i = 0; i < want.size() && i < got->size(); ++i) wrong += std::abs((*got)[i] - want[i]) > 2;
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(OddFiles, AFontThatIsNotAFontEndsAWindowRunWithOneLine) {
  testing_support::XServer& x = testing_support::sharedXServer();
  // A window run needs a display, so without an X server the test is skipped rather than failed.
  if (!x.ok()) GTEST_SKIP() << x.why();
  test::TempDir assets, data;
  fs::create_directories(assets / "scenes");
  fs::create_directories(assets / "fonts");
  test::writeText(assets / "scenes" / "build.json", "{\"scenes\": [\"menu.json\"]}\n");
  test::writeText(assets / "scenes" / "menu.json", "{\"objects\": []}\n");
  // The bold font is a real one, which leaves DejaVuSans.ttf as the only bad file that the error
  // can be about.
  fs::copy_file(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "fonts" / "DejaVuSans-Bold.ttf", assets / "fonts" / "DejaVuSans-Bold.ttf");
  test::writeText(assets / "fonts" / "DejaVuSans.ttf", test::readText(fs::path(REPAIRSHOP_TEST_DIR) / "app" / "bad-files" / "font-not-a-font.ttf"));
  std::string error;
  const auto o = app::parseOptions({"--assets", assets.path().string(), "--data-dir", data.path().string(), "--frames", "3"}, error);
  ASSERT_TRUE(o) << error;
  app::RunSetup setup;
  setup.desktop = [](eng::Engine& engine) { return eng::makeDesktopBackend(engine, {600, 400, false}); };
  std::ostringstream err;
  EXPECT_EQ(app::runGame(*o, setup, err), app::kExitBadArguments);
  const std::string line = err.str();
  // The match ends at the opening bracket, leaving the reason inside it free to vary.
  EXPECT_NE(line.find("fonts/DejaVuSans.ttf: not a font ("), std::string::npos) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
}

}  // namespace
#endif
