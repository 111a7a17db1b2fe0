// The frame pacer without vsync at 60 frames per second: frames of 4 ms of work, then the wait.
// Reports how steady the frame lengths are (spread and worst miss, in ms) and how much of the
// waiting the main thread spends on the processor instead of asleep.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/FramePacer.h"

namespace {

constexpr int kFrames = 240;
constexpr double kWorkSeconds = 0.004;

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Work() {
  const double end = Seconds(CLOCK_MONOTONIC) + kWorkSeconds;
  while (Seconds(CLOCK_MONOTONIC) < end) benchmark::ClobberMemory();
}

void BM_PacedFrames60(benchmark::State& state) {
  std::vector<double> lengths;
  double waitCpu = 0.0, waitWall = 0.0;
  for (auto _ : state) {
    platform::FramePacer pacer(false, 60);
    pacer.NextFrameLength(60);
    for (int i = 0; i < kFrames; ++i) {
      Work();
      const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID), wall = Seconds(CLOCK_MONOTONIC);
      pacer.Wait(60);
      waitCpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
      waitWall += Seconds(CLOCK_MONOTONIC) - wall;
      lengths.push_back(pacer.NextFrameLength(60));
    }
  }
  double sum = 0.0, worst = 0.0;
  for (double l : lengths) {
    sum += l;
    worst = std::max(worst, std::abs(l - 1.0 / 60.0));
  }
  const double mean = sum / static_cast<double>(lengths.size());
  double squares = 0.0;
  for (double l : lengths) squares += (l - mean) * (l - mean);
  state.counters["mean_ms"] = mean * 1e3;
  state.counters["spread_ms"] = std::sqrt(squares / static_cast<double>(lengths.size())) * 1e3;
  state.counters["worst_miss_ms"] = worst * 1e3;
  state.counters["wait_on_cpu_%"] = waitWall > 0.0 ? 100.0 * waitCpu / waitWall : 0.0;
}
BENCHMARK(BM_PacedFrames60)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
