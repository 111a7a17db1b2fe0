// One frame of a level full of track pieces (60 squeezables, 10 gates, 10 obstacles, the effect,
// text and magnet pools filled, 10 particle systems playing) against the same level without the
// pieces, in the same run. Prints the extra cost per frame and the heap allocations per frame
// after warm-up, counted by this program's own operator new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "bench/support/CountedAllocations.h"
#include "bench/support/TimesReporter.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/fx/ParticlePool.h"
#include "game/fx/RisingScoresPool.h"
#include "game/stack/MagnetManager.h"
#include "game/stack/MultiplyGate.h"
#include "game/stack/StackManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUp = 120;
constexpr int kLap = 1500;  // 200 m at 8 m/s

/// The game's pools and a stack on a moving rider; with `pieces`, the track pieces too.
struct TrackLevel {
  engine::World world;
  GameManager* game = nullptr;
  std::vector<engine::ParticleSystem*> emitters;

  explicit TrackLevel(bool pieces) {
    app::InstallAssets(world);
    auto& templates = world.System<engine::TemplateLibrary>();
    {
      engine::World::Batch batch(world);
      auto* player = GameObject::Create("Profile")->AddComponent<Player>();
      game = GameObject::Create("Game")->AddComponent<GameManager>();
      game->player = player;
      auto* effects = GameObject::Create("Effects")->AddComponent<ParticlePool>();
      effects->collectStack = templates.Find("CollectBurst")->GetComponent<engine::ParticleSystem>();
      effects->obstaParticle = templates.Find("HitBurst")->GetComponent<engine::ParticleSystem>();
      effects->coinPs = templates.Find("CoinBurst")->GetComponent<engine::ParticleSystem>();
      effects->numberPs = templates.Find("NumberPopup")->GetComponent<ScaleUpOnEnable>();
      auto* scores = GameObject::Create("Scores")->AddComponent<RisingScoresPool>();
      scores->risingScore = templates.Find("RisingScore")->GetComponent<RisingText>();
      scores->wordsScore = templates.Find("RisingWord")->GetComponent<RisingText>();
      auto* magnets = GameObject::Create("Magnets")->AddComponent<MagnetManager>();
      magnets->deformCollectible = templates.Find("MagnetPiece")->GetComponent<DeformCollectible>();
      GameObject* rider = GameObject::Create("Rider");
      rider->layer = app::kRiderLayer;
      rider->AddComponent<engine::BoxCollider>();
      auto* body = rider->AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
      GameObject* column = GameObject::Create("Stack");
      column->transform()->SetParent(rider->transform(), false);
      auto* stack = column->AddComponent<StackManager>();
      stack->stackObject = templates.Find("MagnetPiece")->transform()->Find("Piece");
      stack->topper = GameObject::Create("Topper")->transform();
      stack->topper->SetParent(column->transform(), false);
      stack->firstPosition = stack->topper;
    }
    if (pieces) Lay(templates);
    world.Run(1, kFrame);
    game->StartGame();
    for (int i = 0; i < 10; ++i) {
      GameObject* e = engine::Instantiate(world.System<engine::TemplateLibrary>().Find("Confetti"));
      e->transform()->SetPosition({0, 1, 10.0f * static_cast<float>(i)});
      auto* system = e->GetComponent<engine::ParticleSystem>();
      system->looping = true;
      system->Play();
      emitters.push_back(system);
    }
  }

  void Lay(engine::TemplateLibrary& templates) {
    for (int i = 0; i < 60; ++i) Place(templates, "Squeezable", {(i % 3 - 1) * 2.2f, 0, 10.0f + 3.0f * static_cast<float>(i)});
    // Plus and minus gates in turn keep the stack within its pool, as in a level.
    for (int i = 0; i < 10; ++i) {
      GameObject* gate = Place(templates, "Gate", {i % 2 ? 2.2f : -2.2f, 0, 15.0f + 18.0f * static_cast<float>(i)});
      gate->GetComponent<MultiplyGate>()->signum = i % 2 ? Signum::Minus : Signum::Plus;
    }
    const char* kinds[] = {"Barrier", "LowBar", "Sweeper"};
    for (int i = 0; i < 10; ++i) Place(templates, kinds[i % 3], {0, 0, 20.0f + 18.0f * static_cast<float>(i)});
  }

  static GameObject* Place(engine::TemplateLibrary& templates, const char* name, Vector3 at) {
    GameObject* copy = engine::Instantiate(templates.Find(name));
    copy->transform()->SetPosition(at);
    return copy;
  }
};

/// The rider weaves through the lanes at riding speed, so pieces are collected, gates passed and
/// obstacles hit; it starts over at the end of the track.
struct Ride {
  TrackLevel level;
  engine::Rigidbody* rider;
  int frame = 0;
  explicit Ride(bool pieces) : level(pieces), rider(GameObject::Find("Rider")->GetComponent<engine::Rigidbody>()) {}
  void Step() {
    const float z = std::fmod(8.0f * kFrame * static_cast<float>(frame++), 200.0f);
    rider->MovePosition({2.2f * std::sin(z * 0.3f), 0.5f, z});
    level.world.Tick(kFrame);
  }
};

void Frame(benchmark::State& state, bool pieces) {
  Ride ride(pieces);
  for (int i = 0; i < kWarmUp; ++i) ride.Step();
  for (auto _ : state) ride.Step();
}

/// Heap allocations during the first lap after warm-up, with what the lap did.
void CountLap(bool pieces) {
  Ride ride(pieces);
  for (int i = 0; i < kWarmUp; ++i) ride.Step();
  const int coinsBefore = ride.level.game->player->coins;
  const long long before = bench::Allocations();
  for (int i = 0; i < kLap; ++i) ride.Step();
  const long long allocations = bench::Allocations() - before;
  std::printf("%s level, one lap of %d frames: %lld allocations; %d pieces collected, %d in the stack at the end\n",
              pieces ? "full" : "empty", kLap, allocations, ride.level.game->player->coins - coinsBefore,
              StackManager::Instance ? StackManager::Instance->currentStackAmount : 0);
}

void EmptyLevelFrame(benchmark::State& state) { Frame(state, false); }
void FullTrackFrame(benchmark::State& state) { Frame(state, true); }
BENCHMARK(EmptyLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullTrackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  app::RegisterAllTypes();
  app::RegisterPrimitiveMeshes();
  engine::ScopedPersistentDataPath data{std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp"};
  bench::TimesReporter reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  const double empty = reporter.Time("EmptyLevelFrame"), full = reporter.Time("FullTrackFrame");
  if (empty > 0 && full > 0)
    std::printf("track pieces: %.2f us more per frame (%.2fx the empty level)\n", full - empty, full / empty);
  CountLap(false);
  CountLap(true);
  return 0;
}
