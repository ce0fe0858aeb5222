// Scenes of many objects: loading and unloading them, and a frame of each collider layout. Every one
// must grow linearly with the object count, the frames with the colliders plus their overlapping pairs
// (a scene of 100 000 objects loads and replaces one of the same size well under 0.3 s in Release; a
// frame of 100 000 sparse trigger colliders stays under 5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Physics.h"

namespace {

using namespace eng;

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

// One scene load replacing a scene of the same size: building, unloading the old one, waking the new,
// and the frame that reclaims the old one's memory (its trigger sweep over the crowded colliders too).
void BM_ReplaceScene(benchmark::State& state) {
  const auto scene = manyObjects(static_cast<int>(state.range(0)));
  Engine e({});
  if (!e.enterSceneJson(scene, "bench")) state.SkipWithError("scene failed");
  for (auto _ : state) {
    if (!e.enterSceneJson(scene, "bench")) state.SkipWithError("scene failed");
    e.frame(1.f / 60);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceScene)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// The same from the scene file, as the game does it: reading and parsing the text too.
void BM_ReplaceSceneFromText(benchmark::State& state) {
  const std::string text = manyObjects(static_cast<int>(state.range(0))).dump();
  Engine e({});
  if (!e.enterSceneText(text, "bench")) state.SkipWithError("scene failed");
  for (auto _ : state) {
    if (!e.enterSceneText(text, "bench")) state.SkipWithError("scene failed");
    e.frame(1.f / 60);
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

// ---- Frames of collider layouts ------------------------------------------------------------------

GameObject& box(Engine& e, Vec2 at, bool trigger, bool body) {
  GameObject& o = e.createObject("box");
  o.transform.localPosition = {at.x, at.y, 0.f};
  auto& c = o.addComponent<BoxCollider>();
  c.size = {0.5f, 0.5f, 0.2f};
  c.isTrigger = trigger;
  if (body) o.addComponent<RigidBody>();
  return o;
}

// A square grid one unit apart: nothing touches.
void sparse(Engine& e, int count, bool triggers) {
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  for (int i = 0; i < count; ++i) box(e, {static_cast<float>(i % side), static_cast<float>(i / side)}, triggers, triggers);
}

// The loaded scene's field: every collider overlaps thousands of others, with no body among them.
void crowded(Engine& e, int count) {
  for (int i = 0; i < count; ++i)
    box(e, {static_cast<float>(i % 97) * 0.1f, static_cast<float>(i % 53) * 0.1f}, false, false);
}

// Frames of a scene built by `layout`, after one frame to settle; `movers` trigger bodies (tools being
// dragged) cross the field, so its contacts grow with the field's density.
template <class Layout>
void frames(benchmark::State& state, Layout layout, int movers = 0) {
  Engine e({});
  layout(e, static_cast<int>(state.range(0)));
  std::vector<GameObject*> moving;
  for (int i = 0; i < movers; ++i) moving.push_back(&box(e, {0.f, 0.f}, true, true));
  int tick = 0;
  auto move = [&] {
    for (std::size_t i = 0; i < moving.size(); ++i) {
      const float t = 0.02f * static_cast<float>(tick) + static_cast<float>(i);
      moving[i]->transform.localPosition = {4.8f + 4.f * std::sin(t), 2.6f + 2.4f * std::cos(1.3f * t), 0.f};
    }
    ++tick;
  };
  move();
  e.frame(1.f / 60);
  for (auto _ : state) {
    move();
    e.frame(1.f / 60);
  }
  state.counters["contacts"] = static_cast<double>(e.physics().contactCount());
  state.SetComplexityN(state.range(0));
}

// Every collider a trigger with its own body, so that every pair could report, and none does.
void BM_FrameSparseTriggers(benchmark::State& state) {
  frames(state, [](Engine& e, int n) { sparse(e, n, true); });
}
// Plain colliders: no pair can report at all.
void BM_FrameSparsePlain(benchmark::State& state) {
  frames(state, [](Engine& e, int n) { sparse(e, n, false); });
}
void BM_FrameCrowded(benchmark::State& state) { frames(state, crowded); }
void BM_FrameCrowdedWith20Movers(benchmark::State& state) { frames(state, crowded, 20); }

#define FRAME_SIZES Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_FrameSparseTriggers)->FRAME_SIZES;
BENCHMARK(BM_FrameSparsePlain)->FRAME_SIZES;
BENCHMARK(BM_FrameCrowded)->FRAME_SIZES;
BENCHMARK(BM_FrameCrowdedWith20Movers)->FRAME_SIZES;

}  // namespace

BENCHMARK_MAIN();
