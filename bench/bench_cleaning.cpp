// Frame cost of the cleaning scene, headless: averaged over the whole tablet road as the input script
// plays it (buttons, spray, wiping, blower, finale), and while the towel is being rubbed, the busiest
// steady state (drag, wipe step, scrub loop, lookups by name).
#include <benchmark/benchmark.h>

#include <cmath>

#include "SceneRoad.h"
#include "core/SceneList.h"
#include "levels/laptop/s1_drag.h"
#include "platform/Sprite.h"

namespace {

constexpr int kTablet = 2;

std::string scriptText() { return benchroad::scriptPart("cleaning_tablet.jsonl", ""); }

void BM_CleaningFrameAlongTheRoad(benchmark::State& state) {
  benchroad::playRoad(state, scenes::kCleaning, kTablet, scriptText());
}
BENCHMARK(BM_CleaningFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_CleaningFrameWhileRubbing(benchmark::State& state) {
  benchroad::Road road;
  if (!road.begin(scenes::kCleaning, kTablet, scriptText()))
    return state.SkipWithError("cannot load the cleaning scene or its script");
  // Play until the towel is on the first splash and rubbing (the scrub loop runs).
  eng::GameObject* splash = road.engine->find("splash1");
  auto* sprite = splash ? splash->getComponent<eng::SpriteRenderer>() : nullptr;
  while (sprite && sprite->color.a >= 0.9f)
    if (!road.play()) return state.SkipWithError("the road ended before the towel rubbed");
  // From here the finger keeps circling over the splash by itself, and the splash never clears.
  eng::Engine& e = *road.engine;
  const eng::Vec3 centre = splash->transform.position();
  float angle = 0;
  std::int64_t wipes = 0;
  for (auto _ : state) {
    sprite->color.a = 0.9f;
    angle += 0.2f;
    const eng::Vec3 p = centre + 0.25f * eng::Vec3(std::cos(angle), std::sin(angle), 0.f);
    e.input().setPointer(e.camera().worldToScreen(p, e.screen()), true);
    e.frame(benchroad::kFrame);
    wipes += sprite->color.a < 0.9f;
  }
  // About one half: the moved flag counts every second frame of motion.
  state.counters["wiping_share"] = static_cast<double>(wipes) / static_cast<double>(state.iterations());
  if (!e.find("item2")->getComponent<s1_drag>()) state.SkipWithError("the towel was not held");
}
BENCHMARK(BM_CleaningFrameWhileRubbing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
