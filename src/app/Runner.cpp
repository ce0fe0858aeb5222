#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/HeadlessBackend.h"
#include "app/InputScript.h"
#include "app/Report.h"
#include "app/SaveFailedNote.h"
#include "app/registry/GameRegistry.h"
#include "core/Languages.h"
#include "core/Random.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Quote.h"
#include "platform/Services.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

namespace {

// Game time is summed from float frame times; a limit counts as reached within this much.
constexpr double kSlack = 1e-6;

// Reads a whole input script; on failure says why (empty when it worked).
std::string readScript(const std::filesystem::path& file, std::string& out) {
  const std::string why = eng::readRegularFile(file, eng::filecap::kInputScript, out);
  return why.empty() ? "" : "cannot read the input script: " + why;
}

// --screenshot-every: the back end as it is, and after every present that reaches the next multiple of
// the interval, a numbered picture beside the FILE named (shot.png -> shot-0001.png, shot-0002.png...).
class FilmStrip : public eng::Backend {
 public:
  FilmStrip(eng::Backend& inner, std::filesystem::path file, double every)
      : inner_(inner), file_(std::move(file)), every_(every), next_(every) {}
  bool pollInput(eng::Engine& e) override { return inner_.pollInput(e); }
  float frameSeconds() override { return inner_.frameSeconds(); }
  void present(eng::Engine& e) override {
    inner_.present(e);
    if (e.time().time + kSlack < next_ || !failed_.empty()) return;
    while (next_ <= e.time().time + kSlack) next_ += every_;  // a long frame takes one picture, not several
    char number[16];
    std::snprintf(number, sizeof number, "-%04d", ++taken_);
    const std::filesystem::path shot =
        file_.parent_path() / (file_.stem().string() + number + file_.extension().string());
    if (!inner_.screenshot(e, shot)) failed_ = shot.string();
  }
  bool screenshot(eng::Engine& e, const std::filesystem::path& f) override { return inner_.screenshot(e, f); }
  const std::string& failed() const { return failed_; }

 private:
  eng::Backend& inner_;
  std::filesystem::path file_;
  double every_, next_;
  int taken_ = 0;
  std::string failed_;  // the picture that could not be written; none are taken after it
};

}  // namespace

RunLimits RunLimits::from(const Options& o) {
  RunLimits l;
  l.frames = o.frames;
  l.seconds = o.seconds;
  if (!o.screenshot.empty() && !o.screenshotEvery) {
    l.seconds = o.screenshotAt;
    l.minFrames = 1;
  }
  l.untilClosed = !o.headless && !l.frames && !l.seconds && o.inputScript.empty() && !o.screenshotEvery;
  return l;
}

bool RunLimits::reached(const eng::Engine& e, const InputScript* script) const {
  const auto& t = e.time();
  if (untilClosed || t.frameCount < minFrames) return false;
  if (frames) return t.frameCount >= *frames;
  // By the player's clock: a game paused under a dialog still ends its run on time.
  if (seconds) return t.unscaledTime + kSlack >= *seconds;
  if (script) return script->finished() && t.unscaledTime + kSlack >= script->lastActionEnd() + kAfterScript;
  return t.unscaledTime + kSlack >= kDefaultSeconds;
}

std::optional<RunEnd> playFrame(eng::Engine& e, eng::Backend& backend, const RunLimits& limits, InputScript* script) {
  if (limits.reached(e, script)) return RunEnd::Limit;
  if (e.services().quitRequested()) return RunEnd::Quit;
  const eng::Input before = e.input();
  if (!backend.pollInput(e)) return RunEnd::WindowClosed;
  const float seconds = backend.frameSeconds();
  // While the game is away (a minimised window) the script's finger waits with it.
  if (script && !script->finished() && !e.away()) {
    // While the script runs its finger is the pointer; the back end's pointer is set aside.
    const eng::Input polled = e.input();
    e.input() = before;
    if (!script->beforeFrame(e, seconds)) e.input() = polled;
    if (script->failed()) return RunEnd::ScriptFailed;
  }
  e.frame(seconds);
  if (!e.sceneError().empty()) return RunEnd::SceneFailed;
  if (!e.assetsInUse().error().empty()) return RunEnd::AssetMissing;
  if (script) {
    script->afterFrame(e);
    if (script->failed()) return RunEnd::ScriptFailed;
  }
  backend.present(e);
  return std::nullopt;
}

#ifdef __EMSCRIPTEN__
namespace {
eng::Engine* pageEngine = nullptr;  // the page's one engine, alive for as long as the page
}  // namespace

// For the page and its browser test: the run's report (as --report writes it) into a file of the
// page's file system. Returns 0 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int repairshop_report(const char* path) {
  std::string error;
  return pageEngine && path && writeReport(*pageEngine, path, error) ? 0 : 1;
}

namespace {
double frameMs = 0;  // the game's own work per frame (input, engine, drawing), smoothed
}  // namespace

// For the browser test: milliseconds of game work per frame.
extern "C" EMSCRIPTEN_KEEPALIVE double repairshop_frame_ms() { return frameMs; }
#endif

RunEnd playFrames(eng::Engine& e, eng::Backend& backend, const RunLimits& limits, InputScript* script) {
#ifdef __EMSCRIPTEN__
  pageEngine = &e;
  // Only the menu's files come with the program; the page fetches every other scene's files when the
  // game first asks for the scene (web/loader.js), and the scene is entered once they are in.
  e.sceneFiles = [](int index) {
    const int state = EM_ASM_INT({ return Module.sceneFiles ? Module.sceneFiles.want($0) : 0; }, index);
    return state == 1 ? eng::Engine::FilesState::Fetching
           : state == 2 ? eng::Engine::FilesState::Failed
                        : eng::Engine::FilesState::Ready;
  };
  // The browser owns the loop: one frame per animation frame. The call never returns to its caller,
  // whose locals (the engine, the back end) stay alive for as long as the page runs.
  struct Loop {
    eng::Engine& e;
    eng::Backend& backend;
    const RunLimits& limits;
    InputScript* script;
  } loop{e, backend, limits, script};
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* l = static_cast<Loop*>(arg);
        const double start = emscripten_get_now();
        if (const auto end = playFrame(l->e, l->backend, l->limits, l->script)) {
          emscripten_cancel_main_loop();
          // The page says why the game stopped (a scene or a file it could not have).
          const std::string& why =
              *end == RunEnd::SceneFailed ? l->e.sceneError() : l->e.assetsInUse().error();
          if (!why.empty()) EM_ASM({ if (Module.onAbort) Module.onAbort(UTF8ToString($0)); }, why.c_str());
        }
        frameMs += (emscripten_get_now() - start - frameMs) * 0.05;
        static bool drawn = false;
        if (!drawn) {  // for the page and its test: when the first picture was drawn
          drawn = true;
          EM_ASM({ Module.firstFrameMs = performance.now(); });
        }
      },
      &loop, 0, true);
  return RunEnd::Quit;
#else
  for (;;)
    if (const auto end = playFrame(e, backend, limits, script)) return *end;
#endif
}

std::uint32_t randomSeed(const Options& o, std::uint64_t clockTicks) {
  if (o.seed) return *o.seed;
  if (o.headless) return game::kFixedSeed;
  // splitmix64's finaliser: nearby clock readings give unrelated seeds.
  std::uint64_t z = clockTicks + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z ^ (z >> 32));
}

bool hasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

int runGame(const Options& o, const RunSetup& setup, std::ostream& err) {
  auto say = [&](const std::string& line) { err << "repairshop: " << line << '\n'; };

  if (!o.headless) {
    if (!setup.desktop) {
      say("desktop front end not built; use --headless");
      return kExitBadArguments;
    }
    if (!hasDisplay()) {
      say("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); use --headless");
      return kExitBadArguments;
    }
  }

  std::string scriptText;
  if (!o.inputScript.empty()) {
    if (std::string why = readScript(o.inputScript, scriptText); !why.empty()) {
      say(o.inputScript.string() + ": " + why);
      return kExitScriptFailed;
    }
  }
  std::ofstream record;
  if (!o.record.empty()) {
    record.open(o.record, std::ios::trunc);
    if (!record) {
      say("cannot write the record " + o.record.string());
      return kExitBadArguments;
    }
  }

  eng::EngineConfig config;
  config.assets = o.assets.empty() ? eng::Resources::locate(setup.executable) : o.assets;
  config.dataDir = o.dataDir.empty() ? eng::Prefs::defaultDataDir() : o.dataDir;
  config.offline = o.offline;
  config.verbose = o.verbose;
  eng::Engine engine(config);
  // What went wrong while the engine started (a damaged preferences file) is said here too, where a
  // player sees it without --verbose.
  if (!o.verbose)
    for (const auto& line : engine.log().lines())
      if (line.level == eng::LogLevel::Error) say(line.text);
  // A save that fails during play (a read-only, full or vanished data folder) is said once here and
  // once on screen, where the player learns that progress will not be kept.
  engine.prefs().onSaveFailed = [&](const std::string& line) {
    if (!o.verbose) say(line);  // --verbose prints it with the log
    showSaveFailedNote(engine);
  };
  engine.services().launchOpener = !o.headless;
  setUpGame(engine);
  const game::Languages& languages = game::Languages::of(config.assets);
  if (!o.verbose)
    for (const std::string& problem : languages.problems()) say(problem);
  if (!languages.problems().empty() && !languages.english()) return kExitBadArguments;
  std::vector<std::string> system;
  if (!o.headless && setup.systemLanguages) system = setup.systemLanguages();
  const eng::TextTable* spoken = game::chooseLanguage(languages, engine, o.language, system);
  if (!spoken && !o.language.empty()) {
    std::string known;
    for (const auto& t : languages.all()) known += (known.empty() ? "" : ", ") + t.code;
    say("--language " + eng::inQuotes(o.language) + ": the game has no such language (it has " +
        (known.empty() ? "none" : known) + ")");
    return kExitBadArguments;
  }
  if (spoken) game::useLanguage(engine, spoken->code, false);
  // The simulated ad network stands in for the real one on every build of this program.
  engine.setAds(eng::makeSimulatedAds(engine, o.ads));
  if (setup.prepare) setup.prepare(engine);
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const std::uint32_t seed = randomSeed(o, static_cast<std::uint64_t>(ticks));
  game::reseed(seed);
  // A window run's seed is said, so that the run can be replayed with --seed.
  if (!o.headless) engine.log().info("random seed " + std::to_string(seed));

  std::optional<InputScript> script;
  // Every end from here on leaves a report, a failed script included.
  if (!o.sceneFiles.empty()) engine.assetsInUse().startRecording();
  auto finish = [&](int code) {
    std::string error;
    if (!o.report.empty() && !writeReport(engine, o.report, error, script ? script->actionsPlayed() : -1)) {
      say(error);
      if (code == kExitOk) code = kExitBadArguments;
    }
    if (!o.sceneFiles.empty() && !writeSceneFiles(engine, o.sceneFiles, error)) {
      say(error);
      if (code == kExitOk) code = kExitBadArguments;
    }
    return code;
  };

  if (!engine.loadBuildList()) {
    say(engine.log().lines().empty() ? "cannot read the scene list" : engine.log().lines().back().text);
    return finish(kExitBadArguments);
  }
  std::string error;
  if (!engine.enterScene(o.scene, &error)) {
    say(error);
    return finish(kExitBadArguments);
  }

  if (o.randomPlay) {
    const std::string name = o.record.empty() ? "random play " + std::to_string(*o.randomPlay) : o.record.string();
    std::ostringstream replay;
    replay << "repairshop --headless --scene " << o.scene << " --ads " << o.ads << " --input-script "
           << (o.record.empty() ? std::string("FILE") : o.record.string());
    script = InputScript::random(*o.randomPlay, o.actions, o.record.empty() ? nullptr : &record, name,
                                 {"random play, seed " + std::to_string(*o.randomPlay) + ", from scene " +
                                      std::to_string(o.scene) + ", ads " + o.ads,
                                  "replays with: " + replay.str()});
  } else if (!o.inputScript.empty()) {
    script = InputScript::parse(scriptText, o.inputScript.string(), error);
    if (!script) {
      say(error);
      return finish(kExitScriptFailed);
    }
  }

  const std::size_t logged = engine.log().lines().size();
  std::unique_ptr<eng::Backend> backend =
      o.headless ? std::make_unique<HeadlessBackend>(o.fps) : setup.desktop(engine);
  if (!backend) {
    // What stopped the window (a font that is not a font, a display that refused it), when it said.
    std::string why = "could not open the game window; use --headless";
    const auto& lines = engine.log().lines();
    for (std::size_t i = logged; i < lines.size(); ++i)
      if (lines[i].level == eng::LogLevel::Error) why = lines[i].text;
    say(why);
    return finish(kExitBadArguments);
  }
  std::optional<FilmStrip> strip;
  if (o.screenshotEvery) strip.emplace(*backend, o.screenshot, *o.screenshotEvery);
  const RunEnd end = playFrames(engine, strip ? static_cast<eng::Backend&>(*strip) : *backend, RunLimits::from(o),
                                script ? &*script : nullptr);

  if (!o.headless)  // a frame that would show the picture the window holds is not drawn
    engine.log().info("window: " + std::to_string(engine.time().frameCount) + " frames, " +
                      std::to_string(backend->picturesDrawn()) + " pictures drawn");
  int code = kExitOk;
  if (end == RunEnd::ScriptFailed) {
    say(script->error());
    code = kExitScriptFailed;
  } else if (end == RunEnd::SceneFailed) {
    say(engine.sceneError());
    code = kExitBadArguments;
  } else if (end == RunEnd::AssetMissing) {
    say(engine.assetsInUse().error());
    code = kExitScriptFailed;
  } else if (strip) {
    if (!strip->failed().empty()) {
      say("could not write the screenshot " + strip->failed() + (o.headless ? " (a headless run draws nothing)" : ""));
      code = kExitBadArguments;
    }
  } else if (!o.screenshot.empty()) {
    if (end != RunEnd::Limit) {
      say("the game ended before --at; no screenshot written");
      code = kExitBadArguments;
    } else if (!backend->screenshot(engine, o.screenshot)) {
      say("could not write the screenshot " + o.screenshot.string() +
          (o.headless ? " (a headless run draws nothing)" : ""));
      code = kExitBadArguments;
    }
  }
  code = finish(code);
  // The back end goes first (it may still talk to the engine); the engine must not call into it after.
  engine.setAudioOutput(nullptr);
  backend.reset();
  return code;
}

}  // namespace app
