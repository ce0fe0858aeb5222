// The interaction kit at rest: a frame of a scene with 20 draggable tools and 20 tool buttons that
// nobody touches (target: under 20 us), and the same with the finger held on one tool.
#include <benchmark/benchmark.h>

#include "app/registry/GameRegistry.h"
#include "kit/Drag.h"
#include "kit/ToolButton.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using namespace eng;

namespace {

struct KitScene {
  Engine e;
  explicit KitScene() : e(config()) {
    registerGameComponents(e.registry());
    GameObject& controller = e.createObject("controller");
    for (int i = 0; i < 20; ++i) {
      GameObject& tool = e.createObject("tool" + std::to_string(i));
      tool.transform.localPosition = {-4.f + 0.4f * static_cast<float>(i), -2.f, 0.f};
      tool.addComponent<SpriteRenderer>().sprite = "ui/star";
      tool.addComponent<Drag>();
      // The idle pulse every usable tool carries.
      e.tweens().scale(tool, {0.9f, 0.9f, 1.f}, 0.5f).setDelay(0.1f).setLoops(-1);

      GameObject& btn = e.createObject("btn" + std::to_string(i));
      btn.transform.localPosition = {-4.f + 0.4f * static_cast<float>(i), 2.f, 0.f};
      btn.addComponent<SpriteRenderer>().sprite = "ui/btn_round";
      auto& b = btn.addComponent<ToolButton>();
      b.targetObject = &controller;
      b.TouchUp = "tapBtn";
      b.ObjectNumber = i + 1;
    }
    for (int i = 0; i < 10; ++i) e.frame(1.f / 60);
  }
  static EngineConfig config() {
    EngineConfig cfg;
    cfg.assets = REPAIRSHOP_SOURCE_ASSETS;
    return cfg;
  }
};

void BM_IdleFrame20Drags20Buttons(benchmark::State& state) {
  KitScene s;
  for (auto _ : state) s.e.frame(1.f / 60);
}
BENCHMARK(BM_IdleFrame20Drags20Buttons)->Unit(benchmark::kMicrosecond);

void BM_FrameCarryingOneOf20Drags(benchmark::State& state) {
  KitScene s;
  const Vec2 at = s.e.camera().worldToScreen({-4.f, -2.f, 0.f}, s.e.screen());
  s.e.input().setPointer(at, true);
  s.e.frame(1.f / 60);
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    s.e.input().setPointer(at + Vec2(std::sin(t) * 40.f, 0.f), true);
    s.e.frame(1.f / 60);
  }
}
BENCHMARK(BM_FrameCarryingOneOf20Drags)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
