// Cost of one fixed step and of one pointer ray cast in a busy scene: 300 objects with colliders laid
// over the view, 20 of them moving triggers with rigid bodies (tools being dragged).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace {

using namespace eng;

struct BusyScene {
  Engine e{{}};
  std::vector<GameObject*> movers;

  BusyScene() {
    for (int i = 0; i < 280; ++i) {
      GameObject& o = e.createObject("part");
      o.transform.localPosition = {-4.5f + 0.45f * static_cast<float>(i % 20), -3.f + 0.45f * static_cast<float>(i / 20),
                                   0.f};
      o.addComponent<BoxCollider>().size = {0.4f, 0.4f, 0.2f};
    }
    for (int i = 0; i < 20; ++i) {
      GameObject& o = e.createObject("tool");
      auto& c = o.addComponent<BoxCollider>();
      c.size = {0.6f, 0.3f, 0.2f};
      c.isTrigger = true;
      o.addComponent<RigidBody>();
      movers.push_back(&o);
    }
  }
  void move(int tick) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const float t = 0.02f * static_cast<float>(tick) + static_cast<float>(i);
      movers[i]->transform.localPosition = {4.f * std::sin(t), 2.8f * std::cos(1.3f * t), 0.f};
      movers[i]->transform.setLocalEulerAngles({0.f, 40.f * t, 10.f * t});
    }
  }
};

void BM_FixedStep(benchmark::State& state) {
  BusyScene s;
  int tick = 0;
  for (auto _ : state) {
    s.move(tick++);
    s.e.physics().fixedStep();
    benchmark::DoNotOptimize(s.e.physics().contactCount());
  }
}
BENCHMARK(BM_FixedStep);

void BM_RaycastAll(benchmark::State& state) {
  BusyScene s;
  s.move(0);
  for (auto _ : state) benchmark::DoNotOptimize(s.e.physics().raycastAll({0.1f, 0.2f}));
}
BENCHMARK(BM_RaycastAll);

}  // namespace

BENCHMARK_MAIN();
