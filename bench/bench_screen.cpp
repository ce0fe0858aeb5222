// Frame cost of the screen-and-wiring scene, headless, averaged over the player's whole road through
// it as the input scripts play it: the laptop's (plier, four screws through the detectors, voltmeter)
// and the tablet's (edge tool, plier, voltmeter).
#include <benchmark/benchmark.h>

#include "SceneRoad.h"
#include "core/SceneList.h"

namespace {

void BM_ScreenLaptopFrameAlongTheRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kScreen, 1, benchroad::scriptPart("screen_laptop.jsonl", "\"until_scene\": 3"));
}
BENCHMARK(BM_ScreenLaptopFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_ScreenTabletFrameAlongTheRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kScreen, 2, benchroad::scriptPart("screen_tablet.jsonl", ""));
}
BENCHMARK(BM_ScreenTabletFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
