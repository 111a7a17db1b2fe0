// Update over 10,000 components through World::Tick, against a raw virtual-call loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/engine/core/RawObjects.h"
#include "engine/scene/World.h"

namespace {

// Shared by both benchmarks, so that their times per iteration cover equally many updates.
constexpr int kCount = 10000;

struct Mover : engine::Component {
  float value = 0.0f;
  void Update() { value += 1.0f; }
};

void SetPerCall(benchmark::State& state) {
  // The inverted rate is time / (kCount * iterations), in seconds per call: an iteration of 50 us
  // shows as 50 us / 10,000 = 5 ns.
  state.counters["per_call"] =
      benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UpdateThroughWorldTick(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kCount; ++i) engine::GameObject::Create("Mover")->AddComponent<Mover>();
  // Ticked once before the timed loop, so that this one-time work stays out of the measurement.
  world.Tick(1.0f / 60.0f);  // Start calls
  for (auto _ : state) {
    world.Tick(1.0f / 60.0f);
    // Makes the compiler treat the updated values as read, so it cannot drop or merge their writes
    // across iterations.
    benchmark::ClobberMemory();
  }
  SetPerCall(state);
}
BENCHMARK(BM_UpdateThroughWorldTick);

void BM_UpdateRawVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<bench::RawObject>> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(bench::MakeRawMover());
  for (auto _ : state) {
    for (const auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  SetPerCall(state);
}
BENCHMARK(BM_UpdateRawVirtualLoop);

}  // namespace
