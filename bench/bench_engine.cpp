// Engine frame and scene-load costs on synthetic scenes of the size the game's scenes reach.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using namespace eng;

namespace {

// Moves its object in a circle, as a carried tool would.
class Mover : public Component {
  ENG_COMPONENT(Mover)
 public:
  float phase = 0;
  void update() override {
    // The phase read from the scene is the starting angle and grows by the frame time, so objects
    // given different phases stay spread along the same path, 3 units wide and 2 high either side
    // of the origin.
    phase += engine().time().deltaTime;
    transform().localPosition = {std::cos(phase) * 3, std::sin(phase) * 2, 0};
  }
};
ENG_REFLECT(Mover) { r.field("phase", &Mover::phase); }

class Blinker : public Component {
  ENG_COMPONENT(Blinker)
 public:
  Sequence blink() {
    // The loop has no exit and relies on the wait to hand control back: at 60 frames a second it
    // resumes about every sixth frame.
    for (;;) {
      co_await wait(0.1f);
      gameObject().setActive(true);
    }
  }
  void start() override { startSequence(blink()); }
};
ENG_REFLECT(Blinker) {}

// Lays objects out in rows of 20, 0.4 apart: number 45 lands in column 5, row 2, at (-2, -2.2).
// The index also picks the extras, so callers can count on which objects carry what.
nlohmann::json syntheticScene(int objects) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < objects; ++i) {
    nlohmann::json o = {{"name", "obj" + std::to_string(i)},
                        {"position", {(i % 20) * 0.4 - 4, (i / 20) * 0.4 - 3, 0}},
                        {"sprite", {{"sprite", "ui/star"}, {"sortingOrder", i % 7}}}};
    // Even numbers become triggers. Objects 0 to 19 also get a body and a Mover, so they sweep
    // past the colliders of 20 to 39, which stay put.
    if (i < 40) o["collider"] = {{"size", {0.3, 0.3, 0.2}}, {"isTrigger", i % 2 == 0}};
    if (i < 20) {
      o["rigidbody"] = nlohmann::json::object();
      o["components"] = {{{"type", "Mover"}, {"phase", i * 0.3}}};
    }
    if (i >= 100 && i < 110) o["components"] = {{{"type", "Blinker"}}};
    list.push_back(o);
  }
  return {{"objects", list}};
}

void BM_Frame300Objects(benchmark::State& state) {
  EngineConfig cfg;
  cfg.assets = REPAIRSHOP_SOURCE_ASSETS;
  Engine e(cfg);
  // The scene's JSON refers to both components by type name, so they are registered before it is
  // entered.
  e.registry().add<Mover>();
  e.registry().add<Blinker>();
  if (!e.enterSceneJson(syntheticScene(300), "bench")) state.SkipWithError("scene failed");
  // 60 running tweens, looping forever so that the count stays put.
  for (int i = 0; i < 60; ++i) {
    // Objects 200 to 259 have only a sprite, so no Mover or Blinker shares them with a tween. The
    // lookup is dereferenced unchecked, which needs a scene of at least 260 objects.
    GameObject* o = e.find("obj" + std::to_string(200 + i));
    e.tweens().scale(*o, {0.9f, 0.9f, 1}, 0.5f).setLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) e.frame(1.f / 60);
  for (auto _ : state) e.frame(1.f / 60);
}
BENCHMARK(BM_Frame300Objects)->Unit(benchmark::kMicrosecond);

void BM_Load300ObjectSceneFile(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "bench-scene";
  std::filesystem::create_directories(dir / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so both files are fully
  // written before the engine reads them.
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["big.json"]})";
  std::ofstream(dir / "scenes" / "big.json") << syntheticScene(300).dump(2);
  EngineConfig cfg;
  cfg.assets = dir;
  Engine e(cfg);
  e.registry().add<Mover>();
  e.registry().add<Blinker>();
  e.loadBuildList();
  for (auto _ : state) {
    // Index 0 is big.json, the only entry in the build list written above.
    if (!e.enterScene(0)) state.SkipWithError("scene failed");
    e.frame(1.f / 60);  // reclaims the previous copy
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Load300ObjectSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
