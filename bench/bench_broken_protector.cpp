// Frame cost of the broken-screen scene (tablet road: screen tool, glue glides, finale) and of the
// screen-protector scene, headless, averaged over their input scripts as a player plays them.
#include <benchmark/benchmark.h>

#include "SceneRoad.h"
#include "core/SceneList.h"

namespace {

constexpr int kTablet = 2;

void BM_BrokenScreenFrameAlongTheTabletRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kBrokenScreen, kTablet, benchroad::scriptPart("broken_tablet.jsonl", ""));
}
BENCHMARK(BM_BrokenScreenFrameAlongTheTabletRoad)->Unit(benchmark::kMicrosecond);

void BM_ProtectorFrameAlongTheRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kProtector, kTablet, benchroad::scriptPart("protector_tablet.jsonl", ""));
}
BENCHMARK(BM_ProtectorFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
