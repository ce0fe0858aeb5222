#pragma once
// One scene played along the part of an input script that happens in it, one frame per call: what
// the second scenes' frame benchmarks measure.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/InputScript.h"
#include "app/registry/GameRegistry.h"
#include "core/GameManager.h"
#include "platform/Engine.h"

namespace benchroad {

constexpr float kFrame = 1.f / 60;

// The lines of tests/levels/scripts/<file> after the one containing `from` (all of them when empty).
inline std::string scriptPart(const std::string& file, const std::string& from) {
  const auto path = std::filesystem::path(REPAIRSHOP_SOURCE_ASSETS).parent_path() / "tests" / "levels" / "scripts" / file;
  std::ifstream in(path);
  std::stringstream out;
  std::string line;
  bool on = from.empty();
  while (std::getline(in, line)) {
    if (on) out << line << '\n';
    else if (line.find(from) != std::string::npos) on = true;
  }
  return out.str();
}

struct Road {
  std::unique_ptr<eng::Engine> engine;
  std::optional<app::InputScript> script;
  int scene = 0;

  bool begin(int sceneIndex, int device, const std::string& text) {
    eng::EngineConfig config;
    config.assets = REPAIRSHOP_SOURCE_ASSETS;
    engine = std::make_unique<eng::Engine>(config);
    registerGameComponents(engine->registry());
    GameManager::resetInstance();
    GameManager::Instance().selectionCheck = device;
    scene = sceneIndex;
    if (!engine->loadBuildList() || !engine->enterScene(sceneIndex)) return false;
    std::string error;
    script = app::InputScript::parse(text, "road", error);
    return script.has_value();
  }
  // False once the script is done or failed, or the scene was left.
  bool play() {
    script->beforeFrame(*engine, kFrame);
    engine->frame(kFrame);
    script->afterFrame(*engine);
    return !script->finished() && !script->failed() && engine->sceneIndex() == scene;
  }
};

// The benchmark loop over a road: one frame per iteration, the scene entered afresh (untimed) each
// time the road ends, frames counted as items.
inline void playRoad(benchmark::State& state, int sceneIndex, int device, const std::string& text) {
  Road road;
  if (!road.begin(sceneIndex, device, text)) return state.SkipWithError("cannot load the scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      road = Road();
      if (!road.begin(sceneIndex, device, text)) return state.SkipWithError("cannot reload the scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}

}  // namespace benchroad
