// One fixed step of a world with 10 bodies falling onto a ground, among 200 or 4,000 static
// colliders that never move or change (a long level's track pieces, far from the bodies). An idle
// static should cost the step nothing, so the two should take the same time: over the first 100
// steps after the level arrives (bodies falling and landing), and over 1,000 (asleep for most).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/TimedSteps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;

void BuildWorld(int statics) {
  auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
  ground->size = {20, 1, 20};
  ground->transform()->SetPosition({0, -0.5f, 0});
  // A row of track pieces stretching away beyond the ground, out of the bodies' reach.
  for (int i = 0; i < statics; ++i) {
    auto* piece = engine::GameObject::Create("Piece")->AddComponent<engine::BoxCollider>();
    piece->size = {1.8f, 0.5f, 1.8f};
    piece->transform()->SetPosition({static_cast<float>(i % 10) * 2.0f, 0.0f, 30.0f + static_cast<float>(i / 10) * 2.0f});
  }
  for (int i = 0; i < 10; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Body");
    go->transform()->SetPosition({static_cast<float>(i % 5) * 2.5f - 5.0f, 2.0f + static_cast<float>(i), static_cast<float>(i / 5) * 3.0f});
    go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    go->AddComponent<engine::Rigidbody>();
  }
}

template <int kStatics, int kSteps>
void BM_StepAmongIdleStatics(benchmark::State& state) {
  bench::TimeSteps(
      state, kSteps,
      [] {
        auto world = std::make_unique<engine::World>();
        BuildWorld(kStatics);
        world->Tick(kStep);  // builds the Bullet objects
        return world;
      },
      [](engine::World& world) { world.Tick(kStep); });
}
// The step in which a level's statics arrive: each one built and put in the broadphase. Should
// cost the same per static at 200 as at 4,000.
template <int kStatics>
void BM_ArrivalOfStatics(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    BuildWorld(kStatics);
    state.ResumeTiming();
    world->Tick(kStep);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ArrivalOfStatics<200>)->Name("BM_ArrivalOf200Statics")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrivalOfStatics<4000>)->Name("BM_ArrivalOf4000Statics")->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StepAmongIdleStatics<200, 100>)->Name("BM_StepAmong200IdleStatics")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAmongIdleStatics<4000, 100>)->Name("BM_StepAmong4000IdleStatics")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAmongIdleStatics<200, 1000>)->Name("BM_AsleepAmong200IdleStatics")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAmongIdleStatics<4000, 1000>)->Name("BM_AsleepAmong4000IdleStatics")->Unit(benchmark::kMillisecond);

}  // namespace
