// Saving and loading the profile against the floor of any durable save: one plain write and
// fsync of the same bytes, measured in the same run on the same folder. Prints the ratio.
// The folder is a fresh one under TMPDIR (default /tmp); point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/runtime/Log.h"
#include "engine/services/Application.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/Player.h"
#include "game/core/SaveSystem.h"

namespace {

std::string g_folder;

Player SampleProfile() {
  Player player;
  player.level = 7;
  player.coins = 340;
  player.failCounter = 2;
  player.maxSpeed = 12.5f;
  player.tutorialPlayed = true;
  return player;
}

void SaveAndLoadProfile(benchmark::State& state) {
  const Player player = SampleProfile();
  for (auto _ : state) {
    SaveSystem::SavePlayer(player);
    benchmark::DoNotOptimize(SaveSystem::LoadPlayer());
  }
}
BENCHMARK(SaveAndLoadProfile)->UseRealTime();

// The reading half alone, to show where the time of a save and load goes.
void LoadProfile(benchmark::State& state) {
  SaveSystem::SavePlayer(SampleProfile());
  for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::LoadPlayer());
}
BENCHMARK(LoadProfile)->UseRealTime();

void PlainWriteAndFsync(benchmark::State& state) {
  const Player player = SampleProfile();
  const std::vector<std::uint8_t> bytes = EncodeProfile(PlayerData(&player));
  const std::string path = g_folder + "/plain.save";
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("plain write failed");
    }
    if (fd >= 0) ::close(fd);
  }
}
BENCHMARK(PlainWriteAndFsync)->UseRealTime();

// Keeps the real time per iteration of every run so main can print the ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-save-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("save bench: cannot create a folder");
    return 1;
  }
  g_folder = pattern;
  engine::ScopedPersistentDataPath dataPath(g_folder);

  engine::LogCapture quiet;  // a failed save would log once per iteration
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::filesystem::remove_all(g_folder);

  const auto save = reporter.seconds.find("SaveAndLoadProfile/real_time");
  const auto floor = reporter.seconds.find("PlainWriteAndFsync/real_time");
  if (!quiet.lines().empty()) std::printf("save bench: %s\n", quiet.lines().front().text.c_str());
  if (save != reporter.seconds.end() && floor != reporter.seconds.end() && floor->second > 0) {
    std::printf("save + load / plain write + fsync: %.2f\n", save->second / floor->second);
  }
  benchmark::Shutdown();
  return quiet.lines().empty() ? 0 : 1;
}
