// Times a run of steps on a fresh world each iteration, building and teardown left out of the
// time, and reports the time per step, so worlds that settle or pile up state are measured from
// the same start every time.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

/// `build()` returns the world (any owning pointer) and is untimed, as is its destruction;
/// `step(world)` runs `steps` times per iteration under the clock.
template <class Build, class Step>
void TimeSteps(benchmark::State& state, int steps, Build build, Step step) {
  std::int64_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = build();
    state.ResumeTiming();
    for (int i = 0; i < steps; ++i) step(*world);
    total += steps;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
