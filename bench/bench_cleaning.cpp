// Frame cost of the cleaning scene, headless: averaged over the whole tablet road as the input script
// plays it (buttons, spray, wiping, blower, finale), and while the towel is being rubbed, the busiest
// steady state (drag, wipe step, scrub loop, lookups by name).
#include <benchmark/benchmark.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/InputScript.h"
#include "app/registry/GameRegistry.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "levels/laptop/s1_drag.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"

namespace {

constexpr float kFrame = 1.f / 60;

std::string scriptText() {
  const auto file = std::filesystem::path(REPAIRSHOP_SOURCE_ASSETS).parent_path() / "tests" / "levels" / "scripts" /
                    "cleaning_tablet.jsonl";
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::unique_ptr<eng::Engine> cleaningScene(int device) {
  eng::EngineConfig config;
  config.assets = REPAIRSHOP_SOURCE_ASSETS;
  auto e = std::make_unique<eng::Engine>(config);
  registerGameComponents(e->registry());
  GameManager::resetInstance();
  GameManager::Instance().selectionCheck = device;
  if (!e->loadBuildList() || !e->enterScene(scenes::kCleaning)) return nullptr;
  return e;
}

// One input-script road through the scene; play() runs one frame of it.
struct Road {
  std::unique_ptr<eng::Engine> engine;
  std::optional<app::InputScript> script;

  bool begin(const std::string& text) {
    engine = cleaningScene(2);
    std::string error;
    script = app::InputScript::parse(text, "cleaning_tablet.jsonl", error);
    return engine && script;
  }
  // False once the script is done or failed.
  bool play() {
    script->beforeFrame(*engine, kFrame);
    engine->frame(kFrame);
    script->afterFrame(*engine);
    return !script->finished() && !script->failed() && engine->sceneIndex() == scenes::kCleaning;
  }
};

void BM_CleaningFrameAlongTheRoad(benchmark::State& state) {
  const std::string text = scriptText();
  Road road;
  if (!road.begin(text)) return state.SkipWithError("cannot load the cleaning scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      road = Road();
      if (!road.begin(text)) return state.SkipWithError("cannot reload the cleaning scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_CleaningFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_CleaningFrameWhileRubbing(benchmark::State& state) {
  const std::string text = scriptText();
  Road road;
  if (!road.begin(text)) return state.SkipWithError("cannot load the cleaning scene or its script");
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
    e.frame(kFrame);
    wipes += sprite->color.a < 0.9f;
  }
  // About one half: the moved flag counts every second frame of motion.
  state.counters["wiping_share"] = static_cast<double>(wipes) / static_cast<double>(state.iterations());
  if (!e.find("item2")->getComponent<s1_drag>()) state.SkipWithError("the towel was not held");
}
BENCHMARK(BM_CleaningFrameWhileRubbing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
