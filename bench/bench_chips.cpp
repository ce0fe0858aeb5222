// Frame cost of the chip scene, headless, averaged over the player's road through it as the input
// scripts play it: four chips placed, the iron held on each spot (contacts every physics step), the
// voltmeter check; for the laptop (inside level 1's script) and the tablet (the scene's own script).
#include <benchmark/benchmark.h>

#include "SceneRoad.h"
#include "core/SceneList.h"

namespace {

void BM_ChipsLaptopFrameAlongTheRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kChips, 1, benchroad::scriptPart("level1_laptop.jsonl", "\"until_scene\": 4"));
}
BENCHMARK(BM_ChipsLaptopFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_ChipsTabletFrameAlongTheRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kChips, 2, benchroad::scriptPart("chips_tablet.jsonl", ""));
}
BENCHMARK(BM_ChipsTabletFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
