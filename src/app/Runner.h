#pragma once
// One run of the game from its command line: the engine, the first scene, the frame loop with its
// back end and input script, and the report at the end.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "platform/Backend.h"

namespace eng {
class Engine;
}

namespace app {

class InputScript;

enum ExitCode : int { kExitOk = 0, kExitBadArguments = 2, kExitScriptFailed = 3 };

// When the frame loop stops. Without frames or seconds: 1 s of game time after the script's last
// action, or 10 s when there is no script; a window run without any of them runs until it is closed.
struct RunLimits {
  std::optional<long> frames;
  std::optional<double> seconds;
  long minFrames = 0;  // a screenshot needs one presented frame, even --at 0
  bool untilClosed = false;  // a player's window run: it ends when the player closes it

  static constexpr double kAfterScript = 1;
  static constexpr double kDefaultSeconds = 10;

  static RunLimits from(const Options& o);
  bool reached(const eng::Engine& e, const InputScript* script) const;
};

enum class RunEnd { Limit, Quit, WindowClosed, ScriptFailed, SceneFailed };

// The frame loop: input from the back end (the script's finger overrides it while the script runs),
// one engine frame, present. Stops at the limit, when the game quits, when the window closes, when
// the script fails or when a scene asked for cannot be entered (Engine::sceneError).
RunEnd playFrames(eng::Engine& e, eng::Backend& backend, const RunLimits& limits, InputScript* script);

using BackendFactory = std::function<std::unique_ptr<eng::Backend>(eng::Engine&)>;

struct RunSetup {
  std::filesystem::path executable;  // argv[0], to find the assets the game was built with
  // Opens the window for runs without --headless; empty when the desktop front end is not built.
  BackendFactory desktop;
  // Called after the game's components are registered, before the first scene (tests add theirs).
  std::function<void(eng::Engine&)> prepare;
  // The system's preferred languages, for a window run's first choice; headless runs use none (they
  // speak English unless told otherwise, so they repeat on any machine).
  std::function<std::vector<std::string>()> systemLanguages;
};

// The seed of the game's random picks: --seed when given, else the fixed one for a headless run (so it
// repeats) and one drawn from `clockTicks` for a window run (so no two launches play alike).
std::uint32_t randomSeed(const Options& o, std::uint64_t clockTicks);

// True when DISPLAY or WAYLAND_DISPLAY names a display.
bool hasDisplay();

// The whole run; messages go to `err`; returns the exit code.
int runGame(const Options& o, const RunSetup& setup, std::ostream& err);

}  // namespace app
