// A console reporter that also keeps each benchmark's CPU time per iteration (the median when
// repeated), so a benchmark program can print ratios to the floor it measured in the same run,
// and the run of a program's benchmarks through it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration && !fromMedian_[name]) {
        times_[name] = run.GetAdjustedCPUTime();
        for (const auto& [counter, value] : run.counters) counters_[name][counter] = value.value;
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = run.GetAdjustedCPUTime();
        fromMedian_[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  /// A user counter of the named benchmark function's last run, as reported; 0 when it has none.
  double Counter(const std::string& name, const std::string& counter) const {
    auto it = counters_.find(name);
    if (it == counters_.end()) return 0.0;
    auto found = it->second.find(counter);
    return found == it->second.end() ? 0.0 : found->second;
  }

  /// CPU time per iteration of the named benchmark function, in its unit; 0 when it did not run.
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> fromMedian_;
  std::map<std::string, std::map<std::string, double>> counters_;
};

/// Runs the benchmarks the command line selects, reporting to `reporter`; false when the command
/// line has flags Google Benchmark does not know (they are reported).
inline bool RunBenchmarks(int argc, char** argv, TimesReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace bench
