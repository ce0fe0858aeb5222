// The compressed clips: every committed one decodes to the mixer's own format and to the length the
// headless engine reads without decoding; a broken or cut file fails cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/OggVorbis.h"
#include "platform/Resources.h"
#include "support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

TEST(OggVorbisTest, EveryCompressedClipDecodesWholeToTheLengthItsHeadersGive) {
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "audio")) {
    if (entry.path().extension() != ".ogg") continue;
    ++seen;
    SCOPED_TRACE(entry.path().filename().string());
    const vorbis::Decoded d = vorbis::decode(entry.path());
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.rate, 22050) << "the mixer's rate: no conversion as it plays";
    // Sample-exact, so the loops repeat without a gap or a jump.
    EXPECT_FLOAT_EQ(vorbis::length(entry.path()), static_cast<float>(d.samples.size()) / 22050.f);
  }
  EXPECT_GE(seen, 1);
  Resources r;
  r.setRoot(REPAIRSHOP_SOURCE_ASSETS);
  EXPECT_EQ(r.clipFile("audio/music").extension(), ".ogg");
  EXPECT_EQ(r.clipFile("audio/click1").extension(), ".wav") << "the short clips stay plain";
}

TEST(OggVorbisTest, ABrokenFileGivesNoSoundAndSaysWhy) {
  test::TempDir dir;
  std::ifstream music(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "audio/music.ogg", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(music)), {});
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"not ogg", "RIFF....WAVEfmt "},
      {"headers cut off", bytes.substr(0, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "clip.ogg";
    std::ofstream(file, std::ios::binary) << c.content;
    EXPECT_EQ(vorbis::length(file), 0.f);
    const vorbis::Decoded d = vorbis::decode(file);
    EXPECT_TRUE(d.samples.empty());
    EXPECT_NE(d.error, "");
  }
  EXPECT_NE(vorbis::decode(dir / "missing.ogg").error, "");
}

// A damaged stream whose samples decode far out of range (found by fuzzing): clamped noise, no longer
// than its last page claims, with nothing overflowing on the way to 16 bits.
TEST(OggVorbisTest, SamplesFarOutOfRangeAreClamped) {
  const fs::path file = fs::path(REPAIRSHOP_TEST_DIR) / "files" / "ogg-samples-out-of-range.ogg";
  const vorbis::Decoded d = vorbis::decode(file);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.channels, 1);
  EXPECT_LE(static_cast<double>(d.samples.size()) / d.rate, static_cast<double>(vorbis::length(file)));
  const auto [low, high] = std::minmax_element(d.samples.begin(), d.samples.end());
  EXPECT_EQ(*low, -32768);
  EXPECT_EQ(*high, 32767);
}

}  // namespace
