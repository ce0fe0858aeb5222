// Frame cost of the battery scene, headless, averaged over the player's whole road through it as the
// input script plays it (screws, lid, voltmeter, new battery, refitting, finale).
#include <benchmark/benchmark.h>

#include "SceneRoad.h"
#include "core/SceneList.h"

namespace {

void BM_BatteryFrameAlongTheRoad(benchmark::State& state) {
  const std::string text = benchroad::scriptPart("battery_tablet.jsonl", "\"until_scene\": 5");
  benchroad::Road road;
  if (!road.begin(scenes::kBattery, 2, text)) return state.SkipWithError("cannot load the battery scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      road = benchroad::Road();
      if (!road.begin(scenes::kBattery, 2, text)) return state.SkipWithError("cannot reload the battery scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BatteryFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
