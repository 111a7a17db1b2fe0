// The platform benchmarks, and after them what the outlines and blob shadows cost: for every
// benchmark run both with "look:1" and "look:0", the difference of their mean real times per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

class LookCostReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      for (const char* look : {"/look:0", "/look:1"}) {
        const std::size_t at = name.find(look);
        if (at == std::string::npos) continue;
        const bool on = look[6] == '1';
        Sum& sum = (on ? on_ : off_)[name.erase(at, 7)];
        sum.ms += run.GetAdjustedRealTime();
        ++sum.runs;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintCosts() const {
    if (on_.empty()) return;
    std::printf("\noutlines and blob shadows, extra real time per frame (mean of the runs):\n");
    for (const auto& [name, on] : on_) {
      const auto off = off_.find(name);
      if (off == off_.end()) continue;
      const double with = on.ms / on.runs, without = off->second.ms / off->second.runs;
      std::printf("  %-48s %7.2f ms with, %7.2f ms without: %+6.2f ms\n", name.c_str(), with, without, with - without);
    }
  }

 private:
  struct Sum {
    double ms = 0.0;
    int runs = 0;
  };
  std::map<std::string, Sum> on_, off_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  LookCostReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintCosts();
  return 0;
}
