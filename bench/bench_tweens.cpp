// Cost of the two tween phases of one frame, with many animated objects: every object carries an idle
// pulse (endless scale tween) and a wobble (endless ping-pong hash rotation).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/HashTween.h"
#include "platform/Tween.h"

namespace {

void populate(eng::Engine& e, int n, bool tweens, bool hash) {
  for (int i = 0; i < n; ++i) {
    eng::GameObject& o = e.createObject("tool" + std::to_string(i));
    if (tweens) e.tweens().scale(o, {0.9f, 0.9f, 1}, 0.5f).setDelay(0.1f).setLoops(-1);
    if (hash)
      e.hashTweens().rotateTo(o, {{"z", -5}, {"speed", 45}, {"easeType", "linear"}, {"loopType", "pingPong"}});
  }
}

void BM_TweenPhase(benchmark::State& state) {
  eng::Engine e({});
  populate(e, static_cast<int>(state.range(0)), true, false);
  for (auto _ : state) e.tweens().advance(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPhase)->Arg(10)->Arg(100)->Arg(1000);

void BM_HashTweenPhase(benchmark::State& state) {
  eng::Engine e({});
  populate(e, static_cast<int>(state.range(0)), false, true);
  for (auto _ : state) e.hashTweens().advance(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashTweenPhase)->Arg(10)->Arg(100)->Arg(1000);

// Per-object calls scan every tween: a drag press pauses one object among many.
void BM_PauseRestartOneOfMany(benchmark::State& state) {
  eng::Engine e({});
  populate(e, static_cast<int>(state.range(0)), true, false);
  eng::GameObject& held = *e.find("tool0");
  for (auto _ : state) {
    e.tweens().pause(held);
    e.tweens().restart(held);
  }
}
BENCHMARK(BM_PauseRestartOneOfMany)->Arg(100)->Arg(1000);

// A whole headless frame with both facilities busy.
void BM_FrameWithBoth(benchmark::State& state) {
  eng::Engine e({});
  populate(e, static_cast<int>(state.range(0)), true, true);
  for (auto _ : state) e.frame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBoth)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
