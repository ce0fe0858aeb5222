#pragma once
// The command line of the game executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  int fps = 60;  // a headless frame is 1/fps s of game time
  bool fpsGiven = false;
  int scene = 0;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::filesystem::path inputScript;
  std::filesystem::path report;
  std::filesystem::path dataDir;  // empty: the per-user data folder
  std::filesystem::path assets;   // empty: found from the executable's location
  bool offline = false;
  bool verbose = false;
  std::filesystem::path screenshot;
  double screenshotAt = 2;
  // A developer's film strip: one numbered picture (FILE-0001.png, ...) every this many seconds of game
  // time, over the whole run, in place of the one picture at --at.
  std::optional<double> screenshotEvery;
  // The window's first size in pixels (--window-size WxH); 0 keeps the back end's own.
  int windowWidth = 0, windowHeight = 0;
  std::string ads = "fill";  // how the simulated ad network answers: fill, fail or flaky
  // Random play: a random finger from this seed plays `actions` actions in place of a script; the
  // actions it played go to `record` as a script that replays the run.
  std::optional<unsigned long long> randomPlay;
  long actions = 500;
  std::filesystem::path record;
  // The game's random picks (cheer-ups, clicks, blinks) start from this seed; without it a window run
  // seeds from the clock and a headless run from a fixed value.
  std::optional<std::uint32_t> seed;
  // The language of this run (--language CODE, such as "de"); empty: the kept choice, else the
  // system's.
  std::string language;
};

// Parses the arguments after the program name; on a bad argument returns nothing and fills `error`
// with one line naming it.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace app
