// Desktop drawing costs under a private Xvfb (Mesa's software OpenGL) at 1200 x 800:
//  - one frame (engine step, drawing, present) of 200 sprites and 3 particle systems: median and p95;
//  - start to first presented frame: engine, scene, window, renderer, textures, one frame;
//  - peak resident memory of this process after both.
// Without Xvfb the benchmarks report an error and skip.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "desktop/XServer.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/sdl/Desktop.h"

using namespace eng;
using nlohmann::json;

namespace {

testing_support::XServer& xserver() { return testing_support::sharedXServer(); }

// A full-screen background, 199 sprites of the shared art (some turned, some about y, some faded) and
// three looping particle systems: more than any scene of the game shows at once.
json benchScene() {
  const char* art[] = {"ui/star", "ui/btn_round", "ui/icon_home", "ui/btn_frame", "ui/arrow_hint", "ui/next",
                       "ui/pointer", "ui/icon_rate", "ui/btn_play", "loading/wrench"};
  json objects = json::array();
  objects.push_back({{"name", "bg"}, {"position", {0, 0, 5}}, {"sprite", {{"sprite", "ui/bg"}, {"sortingOrder", 0}}}});
  for (int i = 0; i < 199; ++i) {
    json o = {{"name", "s" + std::to_string(i)},
              {"position", {(i % 20) * 0.48 - 4.56, (i / 20) * 0.62 - 2.8, (i % 3) * 0.1}},
              {"rotation", {0, (i % 4 == 0) ? 40 : 0, i * 7 % 360}},
              {"scale", {0.5, 0.5, 1}},
              {"sprite", {{"sprite", art[i % 10]}, {"sortingOrder", 1 + i % 5}, {"color", {1, 1, 1, i % 6 ? 1.0 : 0.6}}}}};
    objects.push_back(o);
  }
  const char* presets[] = {"sparks", "smoke", "stars"};
  for (int i = 0; i < 3; ++i)
    objects.push_back({{"name", std::string("fx") + std::to_string(i)},
                       {"position", {-3 + 3 * i, -1, 0}},
                       {"particles", {{"preset", presets[i]}, {"loop", true}, {"playOnAwake", true}, {"seed", i + 1}}}});
  return {{"objects", objects}};
}

std::unique_ptr<Engine> makeEngine() {
  EngineConfig cfg;
  cfg.assets = REPAIRSHOP_SOURCE_ASSETS;
  auto e = std::make_unique<Engine>(cfg);
  e->enterSceneJson(benchScene(), "bench");
  return e;
}

double peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["peak_rss_MB"] = peakRssMb();
}

void BM_Frame200Sprites3Particles(benchmark::State& state) {
  if (!xserver().ok()) return state.SkipWithError(xserver().why().c_str());
  auto e = makeEngine();
  auto b = makeDesktopBackend(*e, {1200, 800, false});
  if (!b) return state.SkipWithError("no window");
  for (int i = 0; i < 60; ++i) {  // particles up to their steady count, textures loaded
    b->pollInput(*e);
    e->frame(1.f / 60);
    b->present(*e);
  }
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    b->pollInput(*e);
    e->frame(1.f / 60);
    b->present(*e);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::size_t live = 0;
  for (int i = 0; i < 3; ++i)
    live += e->find("fx" + std::to_string(i))->getComponent<ParticleSystem>()->particles().size();
  state.counters["particles"] = static_cast<double>(live);
  report(state, ms);
  b.reset();
}
BENCHMARK(BM_Frame200Sprites3Particles)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_StartToFirstFrame(benchmark::State& state) {
  if (!xserver().ok()) return state.SkipWithError(xserver().why().c_str());
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto e = makeEngine();
    auto b = makeDesktopBackend(*e, {1200, 800, true});
    if (!b) return state.SkipWithError(("no window: " + e->log().lines().back().text).c_str());
    b->pollInput(*e);
    e->frame(b->frameSeconds());
    b->present(*e);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    b.reset();
    e.reset();
    state.ResumeTiming();
  }
  report(state, ms);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
