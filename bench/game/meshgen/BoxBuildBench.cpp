// The 5 x 5 x 5 box of 100 segments per axis (61,206 vertices, 360,000 indices), built through
// CreateBox, against a plain sequential write of the same bytes into buffers reserved once.
// Prints the builder's ratio to that floor, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/meshgen/MeshExtensions.h"

namespace {

constexpr int kSegments = 100;
constexpr int kVertices = 6 * (kSegments + 1) * (kSegments + 1);
constexpr int kIndices = 6 * 6 * kSegments * kSegments;

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() *
                          (kVertices * static_cast<int64_t>(sizeof(engine::Vector3) + sizeof(engine::Vector2)) +
                           kIndices * static_cast<int64_t>(sizeof(int))));
}

void BM_CreateBox(benchmark::State& state) {
  engine::Mesh mesh;
  for (auto _ : state) {
    MeshExtensions::CreateBox(mesh, 5, 5, 5, kSegments, kSegments, kSegments);
    benchmark::DoNotOptimize(mesh.vertices().data());
    benchmark::ClobberMemory();
  }
  if (mesh.vertexCount() != kVertices || static_cast<int>(mesh.triangles().size()) != kIndices)
    state.SkipWithError("the box has the wrong size");
  SetBytes(state);
}
BENCHMARK(BM_CreateBox);

// Part of the builder, shown on its own: the normals recomputed from the finished triangles.
void BM_RecalculateNormalsOfBox(benchmark::State& state) {
  engine::Mesh mesh;
  MeshExtensions::CreateBox(mesh, 5, 5, 5, kSegments, kSegments, kSegments);
  for (auto _ : state) {
    mesh.RecalculateNormals();
    benchmark::DoNotOptimize(mesh.normals().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RecalculateNormalsOfBox);

void BM_SequentialWriteFloor(benchmark::State& state) {
  std::vector<engine::Vector3> vertices(kVertices);
  std::vector<engine::Vector2> uvs(kVertices);
  std::vector<int> indices(kIndices);
  float base = 0.0f;
  for (auto _ : state) {
    base += 1.0f;  // new values each pass, so no pass can be skipped
    for (int i = 0; i < kVertices; ++i) {
      const float f = base + static_cast<float>(i);
      vertices[i] = {f, f, f};
      uvs[i] = {f, f};
    }
    for (int i = 0; i < kIndices; ++i) indices[i] = i;
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(uvs.data());
    benchmark::DoNotOptimize(indices.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_SequentialWriteFloor);

// Keeps each benchmark's CPU time per iteration, the median when repeated.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration && !fromMedian_[name]) times_[name] = run.GetAdjustedCPUTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = run.GetAdjustedCPUTime();
        fromMedian_[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> fromMedian_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double build = reporter.Time("BM_CreateBox"), floor = reporter.Time("BM_SequentialWriteFloor");
  if (build <= 0.0 || floor <= 0.0) return 0;  // filtered out: nothing to compare
  const double ratio = build / floor;
  std::printf("\nbox 5x5x5 at 100 segments: %.2fx the sequential-write floor (goal 3x) %s\n", ratio,
              ratio <= 3.0 ? "ok" : "MISSED");
  if (const double normals = reporter.Time("BM_RecalculateNormalsOfBox"); normals > 0.0)
    std::printf("  of which normals: %.2fx the floor\n", normals / floor);
  return 0;
}
