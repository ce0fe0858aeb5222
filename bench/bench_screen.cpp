// Frame cost of the screen-and-wiring scene, headless, averaged over the player's whole road through
// it as the input scripts play it: the laptop's (plier, four screws through the detectors, voltmeter)
// and the tablet's (edge tool, plier, voltmeter).
#include <benchmark/benchmark.h>

#include "SceneRoad.h"
#include "core/SceneList.h"

namespace {

void playRoad(benchmark::State& state, int device, const std::string& text) {
  benchroad::Road road;
  if (!road.begin(scenes::kScreen, device, text)) return state.SkipWithError("cannot load the screen scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      road = benchroad::Road();
      if (!road.begin(scenes::kScreen, device, text)) return state.SkipWithError("cannot reload the screen scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}

void BM_ScreenLaptopFrameAlongTheRoad(benchmark::State& state) {
  playRoad(state, 1, benchroad::scriptPart("screen_laptop.jsonl", "\"until_scene\": 3"));
}
BENCHMARK(BM_ScreenLaptopFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_ScreenTabletFrameAlongTheRoad(benchmark::State& state) {
  playRoad(state, 2, benchroad::scriptPart("screen_tablet.jsonl", ""));
}
BENCHMARK(BM_ScreenTabletFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
