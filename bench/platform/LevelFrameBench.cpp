// The heaviest shipped level (the most triangles once its layout is spawned) in a 1280 x 720
// window on Mesa's software rasteriser, played by the bot: frames per second with outlines and
// blob shadows and without them, in the same run. A frame is the whole step: tick, draw, present.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <string>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "bench/platform/BenchDisplay.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelPrefabs.h"
#include "game/core/Player.h"

namespace {

constexpr int kLoadingFrames = 20;
constexpr int kWarmUpFrames = 30;
constexpr int kPlayedFrames = 1200;  // 20 s of play

/// A data folder of its own, so that every run starts from a new profile at level 1.
class DataFolder {
 public:
  DataFolder() {
    path_ = (std::filesystem::temp_directory_path() / "vellmark-level-frames-XXXXXX").string();
    if (::mkdtemp(path_.data()) == nullptr) path_.clear();
    if (!path_.empty()) engine::Application::SetPersistentDataPath(path_);
  }
  ~DataFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  bool made() const { return !path_.empty(); }

 private:
  std::string path_;
};

bool LoadGame(engine::World& world) {
  engine::Random::InitState(1);
  app::RegisterAllTypes();
  app::RegisterPrimitiveMeshes();
  return app::InstallAssets(world) && engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
}

double LevelTriangles(engine::World& world) {
  double triangles = 0;
  for (engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled()) continue;
    if (const auto* filter = renderer->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
      triangles += static_cast<double>(filter->sharedMesh->triangles().size() / 3);
  }
  return triangles;
}

/// Moves the profile on to `level` the way the skip button does, one level at a time.
void SkipTo(engine::World& world, int level) {
  while (GameManager::Instance && GameManager::Instance->player->level < level) {
    GameManager::Instance->SkipLevel();
    world.Tick(1.0f / 60.0f);
  }
}

/// The level number whose layout has the most triangles, found headless once.
int HeaviestLevel(double& triangles) {
  static int heaviest = 0;
  static double most = 0;
  if (heaviest == 0) {
    DataFolder data;
    engine::World world;
    if (!data.made() || !LoadGame(world)) return 0;
    for (int i = 0; i < kLoadingFrames; ++i) world.Tick(1.0f / 60.0f);
    if (!GameManager::Instance || !LevelPrefabs::Instance) return 0;
    const int levels = static_cast<int>(LevelPrefabs::Instance->tutorialPrefabs.size() +
                                        LevelPrefabs::Instance->levelPrefabs.size());
    for (int level = 1; level <= levels; ++level) {
      SkipTo(world, level);
      if (const double t = LevelTriangles(world); t > most) {
        most = t;
        heaviest = level;
      }
    }
  }
  triangles = most;
  return heaviest;
}

void BM_HeaviestLevelWindowed(benchmark::State& state) {
  double triangles = 0;
  const int level = HeaviestLevel(triangles);
  DataFolder data;
  engine::World world;
  auto window = bench::OpenBenchWindow(state, world);
  if (!window) return;
  if (level == 0 || !data.made() || !LoadGame(world)) {
    state.SkipWithError("the game's scenes did not load");
    return;
  }
  bench::SetLook(window->renderer(), static_cast<int>(state.range(0)));
  for (int i = 0; i < kLoadingFrames; ++i) window->Step();
  SkipTo(world, level);
  app::Bot& bot = world.System<app::Bot>();
  bot.Play(1, {static_cast<float>(window->width()), static_cast<float>(window->height())});
  world.System<engine::InputSystem>().SetSource(&bot.input());
  for (int i = 0; i < kWarmUpFrames; ++i) window->Step();
  for (auto _ : state) {
    window->Step();
    glFinish();
  }
  world.System<engine::InputSystem>().SetSource(nullptr);
  state.counters["level"] = level;
  state.counters["triangles"] = triangles;
  state.counters["still_playing"] = GameManager::Instance && !GameManager::Instance->gameOver;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeaviestLevelWindowed)->Apply(bench::LookOffAndOnInterleaved)->Iterations(kPlayedFrames);

}  // namespace
