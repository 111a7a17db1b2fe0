// A frame of the first regular level with the rider flying (30 pieces stacked, a trail being
// laid behind it, older trails falling until they are removed), against a frame of the same level
// with the rider standing in the menu with the same stack, in the same run. Reported: the extra
// cost of flight per frame and the heap allocations per flying frame after warm-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <stdlib.h>

#include "app/GameSetup.h"
#include "bench/support/CountedAllocations.h"
#include "bench/support/TimesReporter.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "engine/services/SceneManager.h"
#include "game/control/CharacterMovement.h"
#include "game/core/GameManager.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/stack/Cream.h"
#include "game/stack/StackManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;  // ten seconds: trails come and go at their steady rate

/// The game scene on a fresh profile at the first regular level, with 30 pieces on the rider.
struct Level {
  std::string folder = "vellmark-bench-rider-XXXXXX";
  std::unique_ptr<engine::ScopedPersistentDataPath> data;
  engine::World world;
  engine::ScriptedInput input;
  CharacterMovement* rider = nullptr;

  explicit Level(bool flying) {
    std::string pattern = (std::filesystem::temp_directory_path() / folder).string();
    folder = ::mkdtemp(pattern.data()) ? pattern : ".";
    data = std::make_unique<engine::ScopedPersistentDataPath>(folder);
    PlayerData profile(nullptr);
    profile.level = 3;  // past the tutorial, whose lesson would freeze the game
    const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
    engine::WriteFileAtomically(folder + "/Vellmark.save",
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    app::RegisterAllTypes();
    app::RegisterPrimitiveMeshes();
    app::InstallAssets(world);
    input.SetScreenSize(1080, 1920);
    world.System<engine::InputSystem>().SetSource(&input);
    engine::SceneManager::LoadScene(0);
    world.Run(10, kFrame);
    StackManager* stack = StackManager::Instance.get();
    rider = engine::GameObject::FindWithTag("Player")->GetComponent<CharacterMovement>();
    for (int i = 0; i < 30; ++i) stack->StackUp();
    if (flying) {
      stack->stackDownTime = 1e9f;  // the stack stays at 30 however long the flight lasts
      GameManager::Instance->StartGame();
      input.SetPointerPosition({540, 600});
      input.PointerDown(0);
    }
    world.Run(kWarmUpFrames, kFrame);
  }
  ~Level() {
    world.System<engine::InputSystem>().SetSource(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  int LiveBones() const {
    int bones = 0;
    for (Cream* trail : world.FindObjectsOfType<Cream>())
      for (const auto& bone : trail->bones) bones += bone && bone->gameObject()->activeInHierarchy();
    return bones;
  }
};

void Run(benchmark::State& state, bool flying) {
  Level level(flying);
  if (flying && !level.rider->flying()) state.SkipWithError("the rider is not flying");
  if (StackManager::Instance->currentStackAmount != 30) state.SkipWithError("the stack is not 30 high");
  long long allocations = 0;
  int frames = 0;
  long long bones = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    level.world.Tick(kFrame);
    allocations += bench::Allocations() - before;
    bones += level.LiveBones();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["bones"] = static_cast<double>(bones) / frames;
}

void BM_RiderFlying(benchmark::State& state) { Run(state, true); }
void BM_RiderStanding(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_RiderFlying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RiderStanding)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TimesReporter reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  const double flying = reporter.Time("BM_RiderFlying"), standing = reporter.Time("BM_RiderStanding");
  if (standing > 0)
    std::printf("flight costs %.1f us more per frame than standing (%.2fx)\n", flying - standing, flying / standing);
  return 0;
}
