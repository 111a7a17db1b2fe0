// Runs a benchmark program and prints each listed benchmark's ratio to the floor measured in the
// same run (medians when repeated), since absolute times drift between machines. Exit status 2
// when a ratio misses its goal.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <span>

#include "bench/support/TimesReporter.h"

namespace bench {

struct Ratio {
  const char* what;
  const char* measured;
  const char* floor;
  double goal;              // 0: no goal, shown for comparison
  double floorTimes = 1.0;  // how many times the floor's work the measured one does
};

/// Prints each ratio to its floor; true when one misses its goal.
inline bool PrintRatios(const TimesReporter& reporter, std::span<const Ratio> ratios) {
  std::printf("\nratio to the floor measured in this run:\n");
  bool missed = false;
  for (const Ratio& r : ratios) {
    const double measured = reporter.Time(r.measured), floor = reporter.Time(r.floor) * r.floorTimes;
    if (measured <= 0.0 || floor <= 0.0) continue;  // filtered out: nothing to compare
    const double ratio = measured / floor;
    const bool ok = r.goal <= 0.0 || ratio <= r.goal;
    missed = missed || !ok;
    if (r.goal > 0.0) {
      std::printf("  %-38s %5.2fx  (goal <= %.1fx%s)\n", r.what, ratio, r.goal, ok ? "" : ", MISSED");
    } else {
      std::printf("  %-38s %5.2fx\n", r.what, ratio);
    }
  }
  return missed;
}

inline int RunWithRatios(int argc, char** argv, std::span<const Ratio> ratios) {
  TimesReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  return PrintRatios(reporter, ratios) ? 2 : 0;
}

}  // namespace bench
