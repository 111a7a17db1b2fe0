// Runs the engine core benchmarks and prints each one's ratio to the floor measured in the
// same run (medians when repeated), since absolute times drift between machines.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/TimesReporter.h"

namespace {

struct Ratio {
  const char* what;
  const char* measured;
  const char* floor;
  double goal;  // 0: no goal, shown for comparison
  double floorTimes = 1.0;  // how many times the floor's work the measured one does
};

const Ratio kRatios[] = {
    {"Update dispatch, 10,000 components", "BM_UpdateThroughWorldTick", "BM_UpdateRawVirtualLoop", 1.5},
    {"routine resume, 10,000 routines", "BM_ResumeThroughScheduler", "BM_ResumeRawCoroutines", 2.0},
    {"event raise, 10 subscribers", "BM_EventRaise", "BM_MemberPointerVector", 0.0},
    {"render gather, 2,000 objects", "BM_GatherThroughActiveLists", "BM_GatherPreparedVectors", 1.5},
    {"  the same by searching the world", "BM_GatherBySearchingTheWorld", "BM_GatherPreparedVectors", 0.0},
    {"teardown per object, 1,000 vs 100", "BM_Teardown1000", "BM_Teardown100", 1.5, 10.0},
    {"teardown per object, 4,000 vs 100", "BM_Teardown4000", "BM_Teardown100", 1.5, 40.0},
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nratio to the floor measured in this run:\n");
  bool missed = false;
  for (const Ratio& r : kRatios) {
    const double measured = reporter.Time(r.measured), floor = reporter.Time(r.floor) * r.floorTimes;
    if (measured <= 0.0 || floor <= 0.0) continue;  // filtered out: nothing to compare
    double ratio = measured / floor;
    bool ok = r.goal <= 0.0 || ratio <= r.goal;
    missed = missed || !ok;
    if (r.goal > 0.0) {
      std::printf("  %-38s %5.2fx  (goal <= %.1fx%s)\n", r.what, ratio, r.goal, ok ? "" : ", MISSED");
    } else {
      std::printf("  %-38s %5.2fx\n", r.what, ratio);
    }
  }
  return missed ? 2 : 0;
}
