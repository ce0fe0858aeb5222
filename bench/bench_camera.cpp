// Frame cost of the camera level, headless: averaged over the whole walkthrough as the input script
// plays it (brushing, screws, the zoom view, board, glue, lens, dialer, battery, photo, cloth), and
// while the brush rests on a dust spot, the steady state with trigger stays every physics step.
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

// The walkthrough from the moment the camera scene has started (the lines before it pick the card on
// the selection screen), after the start button's entrance.
std::string scriptText() {
  const auto file = std::filesystem::path(REPAIRSHOP_SOURCE_ASSETS).parent_path() / "tests" / "levels" / "scripts" /
                    "camera_home.jsonl";
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  const auto start = text.find("# check: start");
  return start == std::string::npos ? std::string() : "{\"wait\": 1.2}\n" + text.substr(start);
}

using benchroad::Road;

void BM_CameraFrameAlongTheRoad(benchmark::State& state) {
  const std::string text = scriptText();
  Road road;
  if (text.empty() || !road.begin(scenes::kCamera, 5, text)) return state.SkipWithError("cannot load the camera scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      road = Road();
      if (!road.begin(scenes::kCamera, 5, text)) return state.SkipWithError("cannot reload the camera scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_CameraFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_CameraFrameWhileBrushing(benchmark::State& state) {
  const std::string text = scriptText();
  Road road;
  if (text.empty() || !road.begin(scenes::kCamera, 5, text)) return state.SkipWithError("cannot load the camera scene or its script");
  eng::GameObject* spot = road.engine->find("dust1");
  auto* sprite = spot ? spot->getComponent<eng::SpriteRenderer>() : nullptr;
  while (sprite && sprite->color.a >= 0.9f)
    if (!road.play()) return state.SkipWithError("the road ended before the brush touched a spot");
  // The finger stays on the spot; the spot is kept from clearing.
  eng::Engine& e = *road.engine;
  for (auto _ : state) {
    sprite->color.a = 0.9f;
    e.frame(kFrame);
  }
}
BENCHMARK(BM_CameraFrameWhileBrushing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
