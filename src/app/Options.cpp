/*
 * Turns the command line into an Options value in two passes. The first walks the arguments in
 * order: a flag sets its bool, and an option with a value hands the next argument to a setter from
 * a table, which stores it or returns the phrase that completes the error message. The second pass
 * checks combinations once everything is stored, so the order in which options were typed does not
 * matter to it. The first fault ends parsing with one line in `error`; a repeated option
 * overwrites its earlier value.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "platform/Quote.h"

namespace app {

namespace {

// A frame longer than 1/3 s is cut to 1/3 s by the engine, so slower rates would not be 1/N s a frame.
constexpr int kMinFps = 3;
constexpr int kMaxFps = 1000;

// 64 bits whatever `long` is (32 in the browser build), so every range below can be read.
bool toLong(const std::string& s, std::int64_t& out) {
  // from_chars stops at the first character it cannot use, so p == end is what refuses "12x". It
  // takes no leading space or plus sign, and a number past 64 bits comes back as an error instead
  // of wrapping.
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}

// from_chars ignores the locale, so the decimal point is a dot on every system. It also accepts
// "inf" and "nan"; isfinite turns both away, and must, because nan would slip through range tests
// such as s <= 0.
bool toDouble(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty() && std::isfinite(out);
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // The fields for --at and --actions have defaults, so their values cannot show whether the
  // option was typed: "--at 2" leaves the same 2 as no --at. These two remember it for the
  // combination checks; fpsGiven does the same for --fps.
  bool atGiven = false;
  bool actionsGiven = false;
  std::size_t i = 0;
  auto fail = [&](std::string msg) -> std::optional<Options> {
    error = std::move(msg);
    return std::nullopt;
  };

  // Options that take a value: each one checks and stores it, or says what it expected.
  using Setter = std::function<std::string(const std::string&)>;
  // `out` refers to the field of `o` itself, so the setter may outlive this call but not `o`.
  // Assigning to an optional field also marks it as given, which the checks below test.
  auto secondsAbove0 = [](auto& out) -> Setter {
    return [&out](const std::string& v) -> std::string {
      double s = 0;
      if (!toDouble(v, s) || s <= 0) return "a number of seconds above 0";
      out = s;
      return "";
    };
  };
  const std::map<std::string, Setter> valued = {
      {"--scene",
       [&](const std::string& v) -> std::string {
         // Parsed wide and range-checked before the cast, so narrowing to int cannot change the
         // value. The other whole-number setters keep the same order.
         std::int64_t n = 0;
         if (!toLong(v, n) || n < 0 || n > 1'000'000) return "a scene index (0 or more)";
         o.scene = static_cast<int>(n);
         return "";
       }},
      {"--frames",
       [&](const std::string& v) -> std::string {
         std::int64_t n = 0;
         // Where `long` has 32 bits the last test refuses 2147483648, which the cast could not
         // hold; where it has 64 bits that test cannot be true.
         if (!toLong(v, n) || n < 1 || n > std::numeric_limits<long>::max()) return "a number of frames (1 or more)";
         o.frames = static_cast<long>(n);
         return "";
       }},
      {"--fps",
       [&](const std::string& v) -> std::string {
         std::int64_t n = 0;
         if (!toLong(v, n) || n < kMinFps || n > kMaxFps)
           return "frames a second from " + std::to_string(kMinFps) + " to " + std::to_string(kMaxFps);
         o.fps = static_cast<int>(n);
         o.fpsGiven = true;
         return "";
       }},
      {"--seconds", secondsAbove0(o.seconds)},
      {"--at",
       [&](const std::string& v) -> std::string {
         double s = 0;
         if (!toDouble(v, s) || s < 0) return "a number of seconds (0 or more)";
         o.screenshotAt = s;
         atGiven = true;
         return "";
       }},
      {"--screenshot-every", secondsAbove0(o.screenshotEvery)},
      {"--ads",
       [&](const std::string& v) -> std::string {
         if (v != "fill" && v != "fail" && v != "flaky") return "fill, fail or flaky";
         o.ads = v;
         return "";
       }},
      {"--random-play",
       [&](const std::string& v) -> std::string {
         // Not read through toLong, whose signed result would lose the upper half of the seeds,
         // those above 9223372036854775807. from_chars takes no minus sign for an unsigned type,
         // so "-1" is refused without a range test.
         unsigned long long n = 0;
         const char* end = v.data() + v.size();
         auto [p, ec] = std::from_chars(v.data(), end, n);
         if (ec != std::errc() || p != end) return "a seed (a whole number, 0 or more)";
         o.randomPlay = n;
         return "";
       }},
      {"--actions",
       [&](const std::string& v) -> std::string {
         std::int64_t n = 0;
         if (!toLong(v, n) || n < 1 || n > 100'000'000) return "a number of actions (1 or more)";
         o.actions = static_cast<long>(n);
         actionsGiven = true;
         return "";
       }},
      {"--record", [&](const std::string& v) { o.record = v; return std::string(); }},
      {"--seed",
       [&](const std::string& v) -> std::string {
         std::int64_t n = 0;
         if (!toLong(v, n) || n < 0 || n > 4'294'967'295) return "a seed from 0 to 4294967295";
         o.seed = static_cast<std::uint32_t>(n);
         return "";
       }},
      {"--language",
       [&](const std::string& v) -> std::string {
         // Only the shape is judged here: "xx" passes, and runGame refuses it later if the game
         // has no such language.
         const bool fits = v.size() <= 16 && std::all_of(v.begin(), v.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
         });
         if (!fits) return "a language code (such as de or pt-BR)";
         o.language = v;
         return "";
       }},
      {"--window-size",
       [&](const std::string& v) -> std::string {
         // Split at the first x: "1200x800" gives "1200" and "800". In "1x2x3" the second part is
         // "2x3", which toLong refuses. The limits are tested only after both parts have been
         // read.
         const std::size_t x = v.find('x');
         std::int64_t w = 0, h = 0;
         if (x == std::string::npos || !toLong(v.substr(0, x), w) || !toLong(v.substr(x + 1), h) || w < 1 ||
             h < 1 || w > 16384 || h > 16384)
           return "a size in pixels, WIDTHxHEIGHT (such as 2340x1080)";
         o.windowWidth = static_cast<int>(w), o.windowHeight = static_cast<int>(h);
         return "";
       }},
      {"--input-script", [&](const std::string& v) { o.inputScript = v; return std::string(); }},
      {"--report", [&](const std::string& v) { o.report = v; return std::string(); }},
      {"--data-dir", [&](const std::string& v) { o.dataDir = v; return std::string(); }},
      {"--assets", [&](const std::string& v) { o.assets = v; return std::string(); }},
      {"--screenshot", [&](const std::string& v) { o.screenshot = v; return std::string(); }},
  };
  // Both spellings of help share one bool. It is only stored, so a fault elsewhere on the command
  // line still ends in an error.
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--offline", &o.offline}, {"--verbose", &o.verbose},
      {"--help", &o.help},         {"-h", &o.help},
  };

  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(a);
    // rfind with position 0 can match only at the start, so this asks whether the argument begins
    // with a dash, which decides between the two messages.
    if (v == valued.end())
      return fail((a.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + eng::shortened(a));
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // The next argument is the value even when it starts with a dash, so "--scene -1" reaches the
    // setter and gets its message about the expected range. The increment keeps the loop from
    // reading the value as an option.
    const std::string& value = args[++i];
    // Refused for every option, because the path and language fields use empty to mean not given,
    // and the checks below rely on that.
    if (value.empty()) return fail(a + " needs a value");
    // The setter runs here, and an empty answer means it has stored the value. For "--fps 2" it
    // returns "frames a second from 3 to 1000", which goes between "expects" and the quoted value.
    if (std::string expected = v->second(value); !expected.empty())
      return fail(a + " expects " + expected + ", not " + eng::inQuotes(value));
  }

  // RunLimits::reached looks at the frame limit first and would never get to the seconds.
  if (o.frames && o.seconds) return fail("--frames and --seconds cannot be used together");
  if (o.fpsGiven && !o.headless) return fail("--fps needs --headless (a window's frames take the time they take)");
  if (atGiven && o.screenshot.empty()) return fail("--at needs --screenshot");
  // runGame prefers random play when both are set, so the script would be read and then not
  // played.
  if (o.randomPlay && !o.inputScript.empty()) return fail("--random-play plays instead of --input-script; use one");
  // When both options lack --random-play, the message names --actions.
  if ((actionsGiven || !o.record.empty()) && !o.randomPlay)
    return fail(std::string(actionsGiven ? "--actions" : "--record") + " needs --random-play");
  if (o.screenshotEvery && o.screenshot.empty()) return fail("--screenshot-every needs --screenshot");
  if (o.screenshotEvery && atGiven) return fail("--screenshot-every takes pictures all along; drop --at");
  // A single picture uses the --at time as the run's limit in RunLimits::from, replacing
  // --seconds. A film strip leaves the limits alone, so it may be combined with either.
  if (!o.screenshot.empty() && !o.screenshotEvery && (o.frames || o.seconds))
    return fail("--screenshot ends the run at --at; drop --frames/--seconds");
  return o;
}

// The text is written by hand, so defaults such as 60 frames a second, 2 seconds for --at and 500
// actions repeat the initial values in Options and have to change with them.
std::string usage() {
  return "usage: repairshop [--headless [--fps N]] [--scene INDEX] [--frames N | --seconds S]\n"
         "                  [--input-script FILE] [--report FILE] [--data-dir DIR] [--assets DIR]\n"
         "                  [--offline] [--verbose] [--ads fill|fail|flaky] [--seed N]\n"
         "                  [--screenshot FILE [--at SECONDS | --screenshot-every SECONDS]]\n"
         "                  [--window-size WxH] [--language CODE]\n"
         "                  [--random-play SEED [--actions N] [--record FILE]]\n"
         "\n"
         "  --headless          run without a window or sound, 1/60 s per frame\n"
         "  --fps N             with --headless: each frame is 1/N s of game time (default 60)\n"
         "  --scene INDEX       start at this scene of the scene list (default 0)\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "                      (default: 1 s after the input script's last action, else 10 s)\n"
         "  --input-script FILE play the actions of this JSON Lines file\n"
         "  --report FILE       write the end state as JSON to FILE\n"
         "  --data-dir DIR      keep preferences in DIR/prefs.json\n"
         "  --assets DIR        load scenes, sprites and sounds from DIR\n"
         "  --offline           the network is unreachable\n"
         "  --verbose           print the debug log as it is written\n"
         "  --ads MODE          the simulated ad network fills, fails, or does either (default fill)\n"
         "  --seed N            start the random picks from N (default: the clock in a window,\n"
         "                      a fixed seed headless), to replay a window run\n"
         "  --screenshot FILE   play --at SECONDS (default 2) of game time, save the window as PNG, exit\n"
         "  --screenshot-every S  save FILE-0001.png, FILE-0002.png... every S seconds of the run\n"
         "  --window-size WxH   open the window at W x H pixels (default 1200x800); it stays resizable\n"
         "  --language CODE     speak this language for the run (en, es, pt-BR, fr, de, it; default:\n"
         "                      the one chosen in the settings, else the system's)\n"
         "  --random-play SEED  a random finger plays N actions (default 500) from SEED\n"
         "  --actions N         how many actions random play makes\n"
         "  --record FILE       write the actions random play played as an input script\n"
         "  --help              show this text\n";
}

}  // namespace app
