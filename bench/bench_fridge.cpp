// Frame cost of the fridge level, headless: averaged over the whole road as the input script plays it
// (wiring, tapes, the two meter climbs, the gas work, the finale), and while the wiring panel is in
// with a wire end held over the sockets, the busiest steady state (drag, spark particles, trigger
// contacts against the three sockets, the per-frame child counts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/InputScript.h"
#include "app/registry/GameRegistry.h"
#include "core/GameManager.h"
#include "core/SceneList.h"
#include "levels/fridge/fridgewire_drag.h"
#include "platform/Engine.h"

namespace {

constexpr float kFrame = 1.f / 60;

// The road from the fridge scene's first frame: the script's lines after the selection screen.
std::string sceneScript() {
  const auto file = std::filesystem::path(REPAIRSHOP_SOURCE_ASSETS).parent_path() / "tests" / "levels" / "scripts" /
                    "fridge_road.jsonl";
  std::ifstream in(file);
  std::stringstream out;
  std::string line;
  bool inScene = false;
  while (std::getline(in, line)) {
    if (inScene) out << line << '\n';
    if (line.find("\"until_scene\": 8") != std::string::npos) inScene = true;
  }
  return out.str();
}

std::unique_ptr<eng::Engine> fridgeScene() {
  eng::EngineConfig config;
  config.assets = REPAIRSHOP_SOURCE_ASSETS;
  auto e = std::make_unique<eng::Engine>(config);
  registerGameComponents(e->registry());
  GameManager::resetInstance();
  GameManager::Instance().selectionCheck = 4;
  if (!e->loadBuildList() || !e->enterScene(scenes::kFridge)) return nullptr;
  return e;
}

struct Road {
  std::unique_ptr<eng::Engine> engine;
  std::optional<app::InputScript> script;

  bool begin(const std::string& text) {
    engine = fridgeScene();
    std::string error;
    script = app::InputScript::parse(text, "fridge_road.jsonl", error);
    return engine && script;
  }
  // False once the script is done or failed, or the level handed off.
  bool play() {
    script->beforeFrame(*engine, kFrame);
    engine->frame(kFrame);
    script->afterFrame(*engine);
    return !script->finished() && !script->failed() && engine->sceneIndex() == scenes::kFridge;
  }
};

void BM_FridgeFrameAlongTheRoad(benchmark::State& state) {
  const std::string text = sceneScript();
  Road road;
  if (!road.begin(text)) return state.SkipWithError("cannot load the fridge scene or its script");
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!road.play()) {
      state.PauseTiming();
      road = Road();
      if (!road.begin(text)) return state.SkipWithError("cannot reload the fridge scene");
      state.ResumeTiming();
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FridgeFrameAlongTheRoad)->Unit(benchmark::kMicrosecond);

void BM_FridgeFrameHoldingAWire(benchmark::State& state) {
  const std::string text = sceneScript();
  Road road;
  if (!road.begin(text)) return state.SkipWithError("cannot load the fridge scene or its script");
  eng::Engine& e = *road.engine;
  // Play until the first wire end is in the hand.
  while (!(e.pressedObject() && e.pressedObject()->name == "col1"))
    if (!road.play()) return state.SkipWithError("the road ended before a wire was held");
  // Hold it still between the sockets, off each of them: sparks fly, contacts are tested every step.
  const eng::Vec3 spot(1.2f, 0.8f, 0.f);
  for (auto _ : state) {
    e.input().setPointer(e.camera().worldToScreen(spot, e.screen()), true);
    e.frame(kFrame);
  }
  eng::GameObject* wire = e.find("col1");
  if (!wire || !wire->getComponent<fridgewire_drag>()) state.SkipWithError("the wire end was not held");
}
BENCHMARK(BM_FridgeFrameHoldingAWire)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
