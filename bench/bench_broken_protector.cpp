// Frame cost of the broken-screen scene (tablet road: screen tool, glue glides, finale) and of the
// screen-protector scene, headless, averaged over their input scripts as a player plays them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "app/registry/GameRegistry.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Engine.h"

namespace {

constexpr float kFrame = 1.f / 60;

std::string scriptText(const char* name) {
  const auto file = std::filesystem::path(REPAIRSHOP_SOURCE_ASSETS).parent_path() / "tests" / "levels" / "scripts" / name;
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One input-script road through a scene; play() runs one frame of it.
struct Road {
  std::unique_ptr<eng::Engine> engine;
  std::optional<app::InputScript> script;
  int scene = 0;

  bool begin(int index, const char* name, const std::string& text) {
    scene = index;
    eng::EngineConfig config;
    config.assets = REPAIRSHOP_SOURCE_ASSETS;
    engine = std::make_unique<eng::Engine>(config);
    registerGameComponents(engine->registry());
    GameManager::resetInstance();
    GameManager::Instance().selectionCheck = 2;
    if (!engine->loadBuildList() || !engine->enterScene(index)) return false;
    std::string error;
    script = app::InputScript::parse(text, name, error);
    return script.has_value();
  }
  // False once the script is done, failed, or left the scene.
  bool play() {
    script->beforeFrame(*engine, kFrame);
    engine->frame(kFrame);
    script->afterFrame(*engine);
    return !script->finished() && !script->failed() && engine->sceneIndex() == scene;
  }
};

void frameAlongTheRoad(benchmark::State& state, int scene, const char* name) {
  const std::string text = scriptText(name);
  Road road;
  if (!road.begin(scene, name, text)) return state.SkipWithError("cannot load the scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      road = Road();
      if (!road.begin(scene, name, text)) return state.SkipWithError("cannot reload the scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}

void BM_BrokenScreenFrameAlongTheTabletRoad(benchmark::State& state) {
  frameAlongTheRoad(state, scenes::kBrokenScreen, "broken_tablet.jsonl");
}
BENCHMARK(BM_BrokenScreenFrameAlongTheTabletRoad)->Unit(benchmark::kMicrosecond);

void BM_ProtectorFrameAlongTheRoad(benchmark::State& state) {
  frameAlongTheRoad(state, scenes::kProtector, "protector_tablet.jsonl");
}
BENCHMARK(BM_ProtectorFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
