// Frame cost of the fridge level, headless: averaged over the whole road as the input script plays it
// (wiring, tapes, the two meter climbs, the gas work, the finale), and while the wiring panel is in
// with a wire end held over the sockets, the busiest steady state (drag, spark particles, trigger
// contacts against the three sockets, the per-frame child counts).
#include <benchmark/benchmark.h>

#include "SceneRoad.h"
#include "core/SceneList.h"
#include "levels/fridge/fridgewire_drag.h"

namespace {

constexpr int kFridgeDevice = 4;

// The road from the fridge scene's first frame: the script's lines after the selection screen.
std::string sceneScript() { return benchroad::scriptPart("fridge_road.jsonl", "\"until_scene\": 8"); }

void BM_FridgeFrameAlongTheRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kFridge, kFridgeDevice, sceneScript());
}
BENCHMARK(BM_FridgeFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_FridgeFrameHoldingAWire(benchmark::State& state) {
  benchroad::Road road;
  if (!road.begin(scenes::kFridge, kFridgeDevice, sceneScript()))
    return state.SkipWithError("cannot load the fridge scene or its script");
  eng::Engine& e = *road.engine;
  // Play until the first wire end is in the hand.
  while (!(e.pressedObject() && e.pressedObject()->name == "col1"))
    if (!road.play()) return state.SkipWithError("the road ended before a wire was held");
  // Hold it still between the sockets, off each of them: sparks fly, contacts are tested every step.
  const eng::Vec3 spot(1.2f, 0.8f, 0.f);
  for (auto _ : state) {
    e.input().setPointer(e.camera().worldToScreen(spot, e.screen()), true);
    e.frame(benchroad::kFrame);
  }
  eng::GameObject* wire = e.find("col1");
  if (!wire || !wire->getComponent<fridgewire_drag>()) state.SkipWithError("the wire end was not held");
}
BENCHMARK(BM_FridgeFrameHoldingAWire)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
