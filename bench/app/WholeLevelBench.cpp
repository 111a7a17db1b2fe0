// Whole levels played headless by the bot, on the heaviest shipped level (the most live objects
// once it is loaded), each figure beside its floor from the same run:
// - the speed of a whole level, level building included, against the same frames on the same
//   level with its layout taken away (the empty level);
// - the median and 99th-percentile cost of one frame of logic and physics during play, on both;
// - heap allocations per frame of steady play after warm-up, and a stack of each kind that is left.
// The profile goes to a fresh folder under TMPDIR (default /tmp).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "bench/support/CountedAllocations.h"
#include "bench/support/TimesReporter.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "engine/services/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelPrefabs.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/SaveSystem.h"
#include "tools/callstacks/CallStacks.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLoadingFrames = 10;   // the boot scene hands over to the game scene
constexpr int kWarmUpFrames = 120;   // two seconds of play: pools fill, the first trail is laid
constexpr int kFrameLimit = 60 * 180;
constexpr double kRealTimeGoal = 1000.0;
constexpr double kMedianGoalMs = 0.25, kP99GoalMs = 1.0;

int g_level = 0;         // the profile level that plays the heaviest level
int g_levelFrames = 0;   // the frames the bot takes for it, which the floor ticks too

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// A fresh data folder with a profile at a level, removed afterwards.
class DataFolder {
 public:
  explicit DataFolder(int level) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-whole-level-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    PlayerData profile(nullptr);
    profile.level = level;
    profile.tutorialPlayed = level > 2;
    const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
    ok_ = !path_.empty() && engine::WriteFileAtomically(
                                path_ + "/Vellmark.save", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  ~DataFolder() {
    SaveSystem::Flush();  // the writer thread may still hold the last save
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool ok_ = false;
};

/// The game booted as the program boots it, at one level, played by the bot when asked.
struct Game {
  DataFolder folder;
  engine::ScopedPersistentDataPath data{folder.path()};
  engine::World world;
  app::Bot* bot = nullptr;

  Game(int level, bool played) : folder(level) {
    engine::Random::InitState(1);
    app::RegisterAllTypes();
    app::RegisterPrimitiveMeshes();
    app::InstallAssets(world);
    if (played) {
      bot = &world.System<app::Bot>();
      bot->Play(1, {1080, 1920});
      world.System<engine::InputSystem>().SetSource(&bot->input());
    }
    engine::SceneManager::LoadScene(0);
  }
  ~Game() { world.System<engine::InputSystem>().SetSource(nullptr); }
  bool loaded() const { return folder.ok() && app::LastSceneLoadError().empty() && GameManager::Instance.get(); }
  bool done() const { return bot && bot->done(); }
  static bool playing() { return GameManager::Instance.get() && !GameManager::Instance->gameOver; }

  int LiveObjects() const {
    int n = 0;
    for (const auto& go : world.objects()) n += go && !go->isDestroyed();
    return n;
  }
  /// The objects of the level itself: its layout and track, whatever the screens and pools hold.
  static int LevelObjects(const engine::Transform* t) {
    int n = 1;
    for (int i = 0; i < t->childCount(); ++i) n += LevelObjects(t->GetChild(i));
    return n;
  }

  /// The level without its layout: the track, the rider and the screens stay; the game starts.
  void EmptyTheLevel() {
    world.Run(kLoadingFrames, kFrame);
    if (engine::GameObject* level = app::FindObject("/Level"))
      for (int i = 0; i < level->transform()->childCount(); ++i) {
        engine::GameObject* part = level->transform()->GetChild(i)->gameObject();
        if (part->name.rfind("Track", 0) != 0) engine::Object::Destroy(part);
      }
    world.Run(1, kFrame);
    GameManager::Instance->StartGame();
  }
};

/// The per-frame figures of one way of playing, gathered over the benchmark's iterations.
struct PlayFrames {
  std::vector<double> ms;
  long long allocations = 0;
  int steadyFrames = 0;
  int playFrames = 0;  // frames of play before the one that counts; warm-up comes first

  /// Ticks one frame, timing it and counting its allocations when it is steady play.
  void Tick(engine::World& world) {
    const bool steady = Game::playing() && playFrames++ >= kWarmUpFrames;
    const long long before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    world.Tick(kFrame);
    const double cost = MillisecondsSince(start);
    // The frame that ends the level prepares the next one: that is not play.
    if (!steady || !Game::playing()) return;
    ms.push_back(cost);
    allocations += bench::Allocations() - before;
    ++steadyFrames;
  }

  void Report(benchmark::State& state) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["allocs/frame"] = static_cast<double>(allocations) / steadyFrames;
  }
};

void BM_WholeLevelWithBot(benchmark::State& state) {
  double gameSeconds = 0.0, buildMs = 0.0, menuMs = 0.0, playMs = 0.0, endMs = 0.0;
  PlayFrames play;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Game game(g_level, true);
    buildMs += MillisecondsSince(start);
    play.playFrames = 0;
    int frames = 0;
    // Where the time goes: the menu until play starts (the game scene loads here), play, the end.
    double* phase = &menuMs;
    for (; frames < kFrameLimit && !game.done(); ++frames) {
      start = std::chrono::steady_clock::now();
      play.Tick(game.world);
      if (Game::playing()) phase = &playMs;
      else if (phase == &playMs) phase = &endMs;
      *phase += MillisecondsSince(start);
    }
    if (!game.done()) {
      state.SkipWithError("the bot did not finish the level");
      break;
    }
    gameSeconds += frames * kFrame;
  }
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames"] = g_levelFrames;
  const double levels = static_cast<double>(state.iterations());
  state.counters["build_ms"] = buildMs / levels;
  state.counters["menu_ms"] = menuMs / levels;
  state.counters["play_ms"] = playMs / levels;
  state.counters["end_ms"] = endMs / levels;
  play.Report(state);
}
BENCHMARK(BM_WholeLevelWithBot)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_EmptyLevelFloor(benchmark::State& state) {
  double gameSeconds = 0.0;
  PlayFrames play;
  for (auto _ : state) {
    Game game(g_level, false);
    game.EmptyTheLevel();
    if (!game.loaded()) {
      state.SkipWithError("the game's scenes did not load");
      break;
    }
    play.playFrames = 0;
    for (int frame = kLoadingFrames + 1; frame < g_levelFrames; ++frame) play.Tick(game.world);
    gameSeconds += g_levelFrames * kFrame;
  }
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  play.Report(state);
}
BENCHMARK(BM_EmptyLevelFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

/// Picks the shipped level with the most live objects once loaded, and the frames the bot takes for it.
bool ChooseHeaviestLevel() {
  int levels = 0, most = -1;
  for (int level = 1; levels == 0 || level <= levels; ++level) {
    Game game(level, false);
    game.world.Run(kLoadingFrames, kFrame);
    if (!game.loaded() || !LevelPrefabs::Instance) return false;
    levels = static_cast<int>(LevelPrefabs::Instance->levelPrefabs.size() + LevelPrefabs::Instance->tutorialPrefabs.size());
    const engine::GameObject* root = app::FindObject("/Level");
    const int objects = root ? Game::LevelObjects(root->transform()) - 1 : 0;
    std::printf("level %2d: %d objects in the level, %d in the world at load\n", level, objects, game.LiveObjects());
    if (objects > most) {
      most = objects;
      g_level = level;
    }
  }
  Game game(g_level, true);
  for (g_levelFrames = 0; g_levelFrames < kFrameLimit && !game.done(); ++g_levelFrames) game.world.Tick(kFrame);
  std::printf("heaviest: level %d, %d objects; the bot %s it in %d frames (%.1f s of play)\n\n", g_level, most,
              game.done() && game.bot->results()[0].won ? "wins" : "does not win", g_levelFrames, g_levelFrames * kFrame);
  return game.done();
}

// ---- where the allocations of steady play come from ----

constexpr int kStacksKept = 1 << 15;  // more than a long level allocated before it was fixed
std::array<callstacks::CallStack, kStacksKept> g_stacks;
int g_stackCount = 0;

void KeepStack() {
  if (g_stackCount < kStacksKept) g_stacks[static_cast<std::size_t>(g_stackCount++)] = callstacks::Take();
}

/// One level of steady play with every allocation's stack kept; prints each kind once, most first.
void PrintAllocationStacks() {
  Game game(g_level, true);
  callstacks::Prepare();
  int played = 0;
  for (int frame = 0; frame < kFrameLimit && !game.done(); ++frame) {
    const bool steady = Game::playing() && played++ >= kWarmUpFrames;
    const int kept = g_stackCount;
    if (steady) bench::g_onAllocation = KeepStack;
    game.world.Tick(kFrame);
    bench::g_onAllocation = nullptr;
    if (!Game::playing()) g_stackCount = kept;  // the frame that ends the level is not play
  }
  const std::vector<callstacks::CallStack> stacks(g_stacks.begin(), g_stacks.begin() + g_stackCount);
  std::printf("\nallocations in steady play of level %d, %d frames after warm-up%s: %s", g_level,
              std::max(played - kWarmUpFrames, 0), g_stackCount == kStacksKept ? " (the first ones)" : "",
              callstacks::Report(stacks, "bench::", "engine::World::Tick", "engine::").c_str());
}

const char* Verdict(bool met) { return met ? "" : ", MISSED"; }

/// Each figure with its goal and its floor; false when a goal is missed.
bool PrintGoals(const bench::TimesReporter& reporter) {
  const char* kLevel = "BM_WholeLevelWithBot";
  const char* kFloor = "BM_EmptyLevelFloor";
  const double level = reporter.Time(kLevel), floor = reporter.Time(kFloor);
  if (level <= 0.0 || floor <= 0.0) return true;  // filtered out: nothing to compare
  const double realTime = reporter.Counter(kLevel, "x_real_time");
  const double median = reporter.Counter(kLevel, "median_ms"), p99 = reporter.Counter(kLevel, "p99_ms");
  const double allocations = reporter.Counter(kLevel, "allocs/frame");
  std::printf("\nlevel %d, %d frames, against the same frames on it emptied of its layout:\n", g_level, g_levelFrames);
  std::printf("  whole level with the bot, building included: %.0fx real time (goal >= %.0fx%s); floor %.0fx, %.2fx its cost\n",
              realTime, kRealTimeGoal, Verdict(realTime >= kRealTimeGoal), reporter.Counter(kFloor, "x_real_time"),
              level / floor);
  std::printf("  frame of logic and physics in play: median %.3f ms (goal <= %.2f%s), p99 %.3f ms (goal <= %.1f%s); floor %.3f, %.3f\n",
              median, kMedianGoalMs, Verdict(median <= kMedianGoalMs), p99, kP99GoalMs, Verdict(p99 <= kP99GoalMs),
              reporter.Counter(kFloor, "median_ms"), reporter.Counter(kFloor, "p99_ms"));
  std::printf("  heap allocations per frame of steady play: %.3f (goal 0%s); floor %.3f\n", allocations,
              Verdict(allocations == 0.0), reporter.Counter(kFloor, "allocs/frame"));
  return realTime >= kRealTimeGoal && median <= kMedianGoalMs && p99 <= kP99GoalMs && allocations == 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ChooseHeaviestLevel()) {
    std::fprintf(stderr, "whole level bench: the game did not load or the bot did not finish\n");
    return 1;
  }
  bench::TimesReporter reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  const bool met = PrintGoals(reporter);
  PrintAllocationStacks();
  return met ? 0 : 2;
}
