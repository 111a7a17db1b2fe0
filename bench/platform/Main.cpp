// The platform benchmarks, and after them what the look costs: for every benchmark run with
// "look:0" (none), "look:1" (outlines and blob shadows) and "look:2" (outlines alone), the
// differences of their mean times per frame, real and process CPU.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Adds up times while the usual console table prints; the runs' names, stripped of their look, are
// the keys that bring the looks of one benchmark together.
class LookCostReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregates would count the same runs twice, and a failed run has no valid time to average.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      const std::size_t at = name.find("/look:");
      // "/look:" is six characters, so the digit sits at `at + 6` and the name must reach `at +
      // 7`.
      if (at == std::string::npos || at + 7 > name.size()) continue;
      const int look = name[at + 6] - '0';
      if (look < 0 || look >= kLooks) continue;
      // Erasing those seven characters turns "X/look:1/real_time" into "X/real_time", the key
      // "X/look:0/real_time" also gets; repeated runs of one look add to the same sum.
      Sum& sum = sums_[name.erase(at, 7)][static_cast<std::size_t>(look)];
      // Adjusted times are per iteration in the benchmark's own unit, so the "ms" printed later
      // relies on kMillisecond.
      sum.real += run.GetAdjustedRealTime();
      sum.cpu += run.GetAdjustedCPUTime();
      ++sum.runs;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintCosts() const {
    if (sums_.empty()) return;
    std::printf("\nthe look's extra time per frame (mean of the runs; real, and CPU of all threads):\n");
    for (const auto& [name, looks] : sums_) {
      const Sum &off = looks[0], &on = looks[1], &outlines = looks[2];
      // A filter may leave a look without runs, and its mean would divide zero by zero.
      if (!off.runs || !on.runs) continue;
      // With means of 12 ms for look 1, 9 for look 0 and 10 for look 2, this prints +3.00 and the
      // next line +2.00.
      std::printf("  %s\n    outlines and blob shadows: %7.2f ms with, %7.2f ms without: %+6.2f ms real, %+6.2f ms CPU\n",
                  name.c_str(), on.Real(), off.Real(), on.Real() - off.Real(), on.Cpu() - off.Cpu());
      if (outlines.runs)
        std::printf("    blob shadows alone (with both minus outlines alone):      %+6.2f ms real, %+6.2f ms CPU\n",
                    on.Real() - outlines.Real(), on.Cpu() - outlines.Cpu());
    }
  }

 private:
  static constexpr int kLooks = 3;
  struct Sum {
    double real = 0.0, cpu = 0.0;
    int runs = 0;
    // Needs `runs` above zero; PrintCosts checks that first.
    double Real() const { return real / runs; }
    double Cpu() const { return cpu / runs; }
  };
  std::map<std::string, std::array<Sum, kLooks>> sums_;
};

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so whatever remains is unrecognised.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  LookCostReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintCosts();
  return 0;
}
