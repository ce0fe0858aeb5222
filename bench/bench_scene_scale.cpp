// Loading and unloading scenes of many objects: both must grow linearly with the object count (a
// scene of 100 000 objects loads and replaces one of the same size well under 0.3 s in Release).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Json.h"

namespace {

// `count` objects: roots with a sprite colour and a collider, every fourth with two children.
nlohmann::json manyObjects(int count) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < count;) {
    nlohmann::json o = {{"name", "o" + std::to_string(i)},
                        {"position", {i % 97 * 0.1, i % 53 * 0.1, 0}},
                        {"sprite", {{"color", {1, 1, 1, 1}}}},
                        {"collider", {{"size", {0.5, 0.5, 0.2}}}}};
    ++i;
    if (i % 4 == 0 && i + 2 <= count) {
      o["children"] = {{{"name", "c" + std::to_string(i)}}, {{"name", "c" + std::to_string(i + 1)}}};
      i += 2;
    }
    objects.push_back(std::move(o));
  }
  return {{"objects", std::move(objects)}};
}

// Reclaims an unloaded scene's memory, outside the timing. (A frame of this scene also runs the
// trigger sweep over 100 000 crowded colliders, which is not what is measured here.)
void reclaim(benchmark::State& state, eng::Engine& e) {
  state.PauseTiming();
  e.frame(1.f / 60);
  state.ResumeTiming();
}

// One scene load replacing a scene of the same size: building, unloading the old one, waking the new.
void BM_ReplaceScene(benchmark::State& state) {
  const auto scene = manyObjects(static_cast<int>(state.range(0)));
  eng::Engine e({});
  if (!e.enterSceneJson(scene, "bench")) state.SkipWithError("scene failed");
  for (auto _ : state) {
    if (!e.enterSceneJson(scene, "bench")) state.SkipWithError("scene failed");
    reclaim(state, e);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceScene)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// The same from the scene file, as the game does it: reading and parsing the text too.
void BM_ReplaceSceneFromText(benchmark::State& state) {
  const std::string text = manyObjects(static_cast<int>(state.range(0))).dump();
  eng::Engine e({});
  if (!e.enterSceneText(text, "bench")) state.SkipWithError("scene failed");
  for (auto _ : state) {
    if (!e.enterSceneText(text, "bench")) state.SkipWithError("scene failed");
    reclaim(state, e);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceSceneFromText)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// Parsing alone, as scene files are parsed (a key given twice or a NUL byte refused), beside the JSON
// library's own parse of the same text: what the checks cost.
void BM_ParseSceneText(benchmark::State& state) {
  const std::string text = manyObjects(static_cast<int>(state.range(0))).dump();
  for (auto _ : state) benchmark::DoNotOptimize(eng::parseJson(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSceneText)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ParseSceneTextLibraryAlone(benchmark::State& state) {
  const std::string text = manyObjects(static_cast<int>(state.range(0))).dump();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSceneTextLibraryAlone)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
