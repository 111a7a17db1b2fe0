// Runs the engine core benchmarks and prints each one's ratio to the floor measured in the
// same run (medians when repeated), since absolute times drift between machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Ratio {
  const char* what;
  const char* measured;
  const char* floor;
  double goal;  // 0: no goal, shown for comparison
};

const Ratio kRatios[] = {
    {"Update dispatch, 10,000 components", "BM_UpdateThroughWorldTick", "BM_UpdateRawVirtualLoop", 1.5},
    {"routine resume, 10,000 routines", "BM_ResumeThroughScheduler", "BM_ResumeRawCoroutines", 2.0},
    {"event raise, 10 subscribers", "BM_EventRaise", "BM_MemberPointerVector", 0.0},
};

// Notes the CPU time per iteration of every benchmark, preferring the median of repetitions.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration && !medians_.count(name)) times_[name] = run.GetAdjustedCPUTime();
      if (median) {
        times_[name] = run.GetAdjustedCPUTime();
        medians_[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& times() const { return times_; }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nratio to the floor measured in this run:\n");
  bool missed = false;
  for (const Ratio& r : kRatios) {
    auto m = reporter.times().find(r.measured);
    auto f = reporter.times().find(r.floor);
    if (m == reporter.times().end() || f == reporter.times().end() || f->second <= 0.0) continue;
    double ratio = m->second / f->second;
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
