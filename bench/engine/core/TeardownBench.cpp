// Tearing down a level's layout of 100, 1,000 and 4,000 objects: rows of fifty under a root (a staircase),
// each drawn, every other one with a static collider, one in twenty-five running a routine. The
// scene is unloaded and the frame that removes it is timed, as at a level change. A level of
// play has long pushed the layout out of the caches by then, so every size starts cold; else
// the small layout would be measured in cache and the large one in memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

struct Blinker : Behaviour {
  Routine Blink() {
    for (;;) co_await Seconds{0.5f};
  }
};

void EvictCaches() {
  static std::vector<char> sweep(64 << 20);
  for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<char>(sweep[i] + 1);
  benchmark::ClobberMemory();
}

void BuildLayout(int count) {
  Transform* group = nullptr;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Piece");
    if (i % 50 == 0) {
      group = go->transform();
    } else {
      go->transform()->SetParent(group, false);
    }
    go->transform()->SetLocalPosition({static_cast<float>(i % 50), 0.0f, static_cast<float>(i / 50)});
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    if (i % 2 == 0) go->AddComponent<BoxCollider>();
    if (i % 25 == 0) {
      auto* b = go->AddComponent<Blinker>();
      b->StartCoroutine(b->Blink());
    }
  }
}

template <int kCount>
void BM_Teardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    Scene& level = world->CreateScene("Level");
    world->SetActiveScene(level);
    BuildLayout(kCount);
    world->Tick(0.02f);  // Start calls and the colliders' Bullet objects
    EvictCaches();
    state.ResumeTiming();
    world->UnloadScene(level);
    world->Tick(0.0f);
    state.PauseTiming();
    if (world->liveObjectCount() != 0) state.SkipWithError("objects left after the unload");
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_object"] =
      benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Teardown<100>)->Name("BM_Teardown100")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teardown<1000>)->Name("BM_Teardown1000")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teardown<4000>)->Name("BM_Teardown4000")->Unit(benchmark::kMicrosecond);

}  // namespace
