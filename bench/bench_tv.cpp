// Frame cost of the TV level, headless: averaged over the whole repair as the input script plays it
// (screws, chips, soldering, circuits, wires, screws, screen, switch), and while the gun's tip stays on
// a soldering point, the busiest steady state (drag, contact stays with their log lines, fill step).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "SceneRoad.h"
#include "app/InputScript.h"
#include "app/registry/GameRegistry.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"

namespace {

constexpr float kFrame = 1.f / 60;

// The walkthrough script from the moment the TV scene is entered to the switched-on TV.
std::string scriptText() {
  const auto file = std::filesystem::path(REPAIRSHOP_SOURCE_ASSETS).parent_path() / "tests" / "levels" / "scripts" /
                    "tv_repair.jsonl";
  std::ifstream in(file);
  std::stringstream out;
  std::string line;
  bool inScene = false;
  while (std::getline(in, line)) {
    if (line.find("\"tap\": \"next\"") != std::string::npos) break;
    if (inScene) out << line << '\n';
    inScene |= line.find("\"until_scene\": 9") != std::string::npos;
  }
  return out.str();
}

using benchroad::Road;

void BM_TvFrameAlongTheRoad(benchmark::State& state) {
  const std::string text = scriptText();
  Road road;
  if (!road.begin(scenes::kTV, 3, text)) return state.SkipWithError("cannot load the TV scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      if (road.script->failed()) return state.SkipWithError(road.script->error().c_str());
      road = Road();
      if (!road.begin(scenes::kTV, 3, text)) return state.SkipWithError("cannot reload the TV scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_TvFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_TvFrameWhileSoldering(benchmark::State& state) {
  const std::string text = scriptText();
  Road road;
  if (!road.begin(scenes::kTV, 3, text)) return state.SkipWithError("cannot load the TV scene or its script");
  eng::GameObject* point = road.engine->findIncludingInactive("chip_1a");
  auto* sprite = point ? point->getComponent<eng::SpriteRenderer>() : nullptr;
  while (sprite && sprite->color.a <= 0.f)
    if (!road.play()) return state.SkipWithError("the road ended before the gun soldered");
  // The finger stays held where the script put it; the point never fills up.
  eng::Engine& e = *road.engine;
  const eng::Vec2 finger = e.input().pointerPosition();
  std::int64_t steps = 0;
  for (auto _ : state) {
    sprite->color.a = 0.5f;
    e.input().setPointer(finger, true);
    e.frame(kFrame);
    steps += sprite->color.a > 0.5f;
  }
  state.counters["filling_share"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TvFrameWhileSoldering)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
