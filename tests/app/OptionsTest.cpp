/*
 * Feeds argument lists, without a program name, to app::parseOptions and checks what comes back: a
 * set of options that tests true, or a false result with the reason in the error string. Accepted
 * and rejected command lines sit in two tables, each walked by one loop, so a new case is a new
 * row. A last test searches the usage text for option names.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Options.h"

namespace {

using app::Options;

// One accepted command line. The check is a function because each row looks at different fields,
// and it runs only after parsing has succeeded.
struct GoodCase {
  std::vector<std::string> args;
  std::function<void(const Options&)> check;
};

TEST(Options, DefaultsWithoutArguments) {
  std::string error;
  const auto o = app::parseOptions({}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->scene, 0);
  // With no limit given, frames and seconds both test false. A zero for either is refused in the
  // rejection table, so false cannot mean a limit of 0.
  EXPECT_FALSE(o->frames);
  EXPECT_FALSE(o->seconds);
  EXPECT_TRUE(o->inputScript.empty());
  EXPECT_TRUE(o->dataDir.empty());
  EXPECT_TRUE(o->assets.empty());
  EXPECT_TRUE(o->screenshot.empty());
  EXPECT_EQ(o->ads, "fill");
  EXPECT_FALSE(o->seed);
}

TEST(Options, AcceptsEveryOption) {
  // Some rows pin a rule rather than a plain value: a repeated --scene keeps the last one, --fps
  // left out gives 60, and pt_BR is kept as typed.
  const std::vector<GoodCase> cases = {
      {{"--headless", "--scene", "11"}, [](const Options& o) { EXPECT_TRUE(o.headless); EXPECT_EQ(o.scene, 11); }},
      {{"--frames", "120"}, [](const Options& o) { EXPECT_EQ(o.frames, 120); }},
      {{"--seconds", "2.5"}, [](const Options& o) { EXPECT_EQ(o.seconds, 2.5); }},
      {{"--headless", "--fps", "144"}, [](const Options& o) { EXPECT_EQ(o.fps, 144); }},
      {{"--headless"}, [](const Options& o) { EXPECT_EQ(o.fps, 60); }},
      {{"--input-script", "a b.jsonl", "--report", "r.json"},
       [](const Options& o) {
         EXPECT_EQ(o.inputScript, "a b.jsonl");
         EXPECT_EQ(o.report, "r.json");
       }},
      {{"--data-dir", "/tmp/d", "--assets", "../assets"},
       [](const Options& o) {
         EXPECT_EQ(o.dataDir, "/tmp/d");
         EXPECT_EQ(o.assets, "../assets");
       }},
      {{"--offline", "--verbose"}, [](const Options& o) { EXPECT_TRUE(o.offline && o.verbose); }},
      {{"--ads", "flaky"}, [](const Options& o) { EXPECT_EQ(o.ads, "flaky"); }},
      {{"--screenshot", "shot.png", "--at", "0"},
       [](const Options& o) {
         // Time 0 is a valid moment for the picture and differs from leaving --at out, which gives
         // 2 in the next row.
         EXPECT_EQ(o.screenshot, "shot.png");
         EXPECT_EQ(o.screenshotAt, 0);
       }},
      {{"--screenshot", "shot.png"}, [](const Options& o) { EXPECT_EQ(o.screenshotAt, 2); }},
      {{"--screenshot", "shots/tv.png", "--screenshot-every", "2", "--seconds", "30"},
       [](const Options& o) {
         EXPECT_EQ(o.screenshotEvery, 2);
         EXPECT_EQ(o.seconds, 30);
       }},
      {{"--scene", "1", "--scene", "2"}, [](const Options& o) { EXPECT_EQ(o.scene, 2); }},
      {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"--window-size", "2340x1080"},
       [](const Options& o) {
         EXPECT_EQ(o.windowWidth, 2340);
         EXPECT_EQ(o.windowHeight, 1080);
       }},
      {{"--seed", "4294967295"}, [](const Options& o) { EXPECT_EQ(o.seed, 4294967295u); }},
      {{"--language", "pt_BR"}, [](const Options& o) { EXPECT_EQ(o.language, "pt_BR"); }},
      {{"--random-play", "18446744073709551615", "--actions", "7", "--record", "r.jsonl"},
       [](const Options& o) {
         // This is 2^64 - 1, so the value needs the full unsigned 64-bit range. --seed stops at
         // 2^32 - 1: 4294967295 is accepted above and 4294967296 refused below.
         EXPECT_EQ(o.randomPlay, 18446744073709551615ull);
         EXPECT_EQ(o.actions, 7);
         EXPECT_EQ(o.record, "r.jsonl");
       }},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto o = app::parseOptions(c.args, error);
    // Must be an ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(o) << testing::PrintToString(c.args) << ": " << error;
    c.check(*o);
  }
}

TEST(Options, RejectsBadArgumentsNamingThem) {
  // The second string is a piece the error must contain, not the whole message. Numbers must be
  // used up to their last character (3x fails), and 0x800 fails as width 0, height 800. The
  // 80-character cut counts the dashes of an unknown option: 2 dashes + 78 letters = 80, then the
  // ellipsis.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "--bogus"},
      {{"scene0"}, "scene0"},
      {{"--scene"}, "--scene"},
      {{"--scene", "-1"}, "--scene"},
      {{"--scene", "two"}, "two"},
      {{"--scene", "3x"}, "3x"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--seconds", "0"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--frames", "10", "--seconds", "1"}, "--frames and --seconds"},
      {{"--fps", "30"}, "--fps needs --headless"},
      {{"--headless", "--fps", "0"}, "--fps"},
      {{"--headless", "--fps", "2"}, "--fps"},
      {{"--headless", "--fps", "1001"}, "--fps"},
      {{"--headless", "--fps", "59.94"}, "--fps"},
      {{"--ads", "maybe"}, "fill, fail or flaky"},
      // What an argument names is quoted to 80 characters, whatever its length.
      {{"--ads", std::string(100'000, 'x')}, "not \"" + std::string(80, 'x') + "\u2026\""},
      {{"--" + std::string(100'000, 'y')}, "unknown option --" + std::string(78, 'y') + "\u2026"},
      {{"--seed", "-1"}, "--seed"},
      {{"--random-play", "-3"}, "--random-play"},
      {{"--random-play", "1", "--actions", "0"}, "--actions"},
      {{"--actions", "5"}, "--actions needs --random-play"},
      {{"--random-play", "1", "--input-script", "a.jsonl"}, "use one"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--report", ""}, "--report"},
      {{"--at", "3"}, "--screenshot"},
      {{"--window-size", "2340"}, "--window-size"},
      {{"--language", "../de"}, "--language"},
      {{"--language", "de de"}, "--language"},
      {{"--window-size", "0x800"}, "--window-size"},
      {{"--window-size", "1200x-8"}, "--window-size"},
      {{"--window-size", "1200X800"}, "--window-size"},
      {{"--screenshot", "s.png", "--at", "-1"}, "--at"},
      {{"--screenshot", "s.png", "--frames", "10"}, "--screenshot"},
      {{"--screenshot-every", "2"}, "--screenshot-every needs --screenshot"},
      {{"--screenshot", "s.png", "--screenshot-every", "0"}, "--screenshot-every"},
      {{"--screenshot", "s.png", "--screenshot-every", "2", "--at", "1"}, "drop --at"},
  };
  for (const auto& [args, named] : cases) {
    // A new string for each row, so text left by an earlier row cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(app::parseOptions(args, error)) << testing::PrintToString(args);
    EXPECT_NE(error.find(named), std::string::npos) << testing::PrintToString(args) << ": " << error;
  }
}

TEST(Options, UsageListsEveryOption) {
  // Only the option names are looked for, so the wording and layout around them can change freely.
  const std::string u = app::usage();
  for (const char* opt : {"--headless", "--fps", "--scene", "--frames", "--seconds", "--input-script", "--report", "--data-dir",
                          "--assets", "--offline", "--verbose", "--ads", "--seed", "--screenshot", "--at", "--screenshot-every",
                          "--window-size", "--language"})
    EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

}  // namespace
