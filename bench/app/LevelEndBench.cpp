// Headless play by the bot, every frame timed: the frames in which a level ends (the profile
// handed to the writer thread, the next level's layout prepared) against the median frame. Beside
// them, what the disk costs in the same run: the wait for the last save after play, and the
// median of six crash-safe writes of a profile, which a frame that saved by itself would pay.
// The profile goes to a fresh folder under TMPDIR (default /tmp); point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <filesystem>
#include <vector>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "engine/services/SceneManager.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveSystem.h"

namespace {

constexpr int kLevels = 6;
constexpr int kFrameLimit = kLevels * 60 * 60;
constexpr int kLoadingFrames = 10;
constexpr int kDirectWrites = 6;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double MedianDirectWrite(const std::string& folder) {
  const std::vector<std::uint8_t> bytes = EncodeProfile(PlayerData(nullptr));
  const std::string contents(bytes.begin(), bytes.end());
  std::vector<double> writes;
  for (int i = 0; i < kDirectWrites; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engine::WriteFileAtomically(folder + "/direct.save", contents);
    writes.push_back(MillisecondsSince(start));
  }
  std::sort(writes.begin(), writes.end());
  return writes[writes.size() / 2];
}

void BM_LevelEndFrames(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "vellmark-level-end-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot create a data folder");
    return;
  }
  engine::Application::SetPersistentDataPath(folder);
  std::vector<double> frames, levelEnds, flushes;
  for (auto _ : state) {
    engine::World world;
    engine::Random::InitState(1);
    app::RegisterAllTypes();
    app::RegisterPrimitiveMeshes();
    if (!app::InstallAssets(world) || !engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single)) {
      state.SkipWithError("the game's scenes did not load");
      break;
    }
    app::Bot& bot = world.System<app::Bot>();
    bot.Play(kLevels, {1080, 1920});
    world.System<engine::InputSystem>().SetSource(&bot.input());
    for (int i = 0; i < kFrameLimit && !bot.done(); ++i) {
      const std::size_t before = bot.results().size();
      const auto start = std::chrono::steady_clock::now();
      world.Tick(1.0f / 60.0f);
      const double ms = MillisecondsSince(start);
      // The first frames load the boot and game scenes; they are not play.
      if (i < kLoadingFrames) continue;
      (bot.results().size() != before ? levelEnds : frames).push_back(ms);
    }
    const auto start = std::chrono::steady_clock::now();
    SaveSystem::Flush();
    flushes.push_back(MillisecondsSince(start));
  }
  const double directWrite = MedianDirectWrite(folder);
  std::filesystem::remove_all(folder);
  if (frames.empty() || levelEnds.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_frame_ms"] = frames[frames.size() / 2];
  state.counters["slowest_other_frame_ms"] = frames.back();
  std::sort(levelEnds.begin(), levelEnds.end());
  state.counters["median_level_end_ms"] = levelEnds[levelEnds.size() / 2];
  state.counters["slowest_level_end_ms"] = levelEnds.back();
  state.counters["level_ends"] = static_cast<double>(levelEnds.size());
  state.counters["last_save_flush_ms"] = flushes.back();
  state.counters["direct_write_ms"] = directWrite;
}
BENCHMARK(BM_LevelEndFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
