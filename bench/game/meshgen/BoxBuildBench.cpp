// The 5 x 5 x 5 box of 100 segments per axis (61,206 vertices, 360,000 indices), built through
// CreateBox, against a plain sequential write of the same bytes (positions, texture coordinates,
// indices) measured in the same run. Two pairings, each with the same allocation pattern on both
// sides: rebuilding into memory kept from the last pass, and building into fresh memory every pass
// (allocation of the same four arrays, first-touch page faults and freeing on both sides). The builder also writes
// the normals (a further 27 % of bytes) and folds the bounds from each side's rows and columns; the floor
// writes neither.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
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

// Rebuilding one mesh: from the second pass on, the box is written into the mesh's own arrays.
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

// A new mesh every pass, as GameObjectExtension::CreateBox makes one; destroyed within the pass.
void BM_CreateBoxFresh(benchmark::State& state) {
  for (auto _ : state) {
    engine::Mesh mesh;
    MeshExtensions::CreateBox(mesh, 5, 5, 5, kSegments, kSegments, kSegments);
    benchmark::DoNotOptimize(mesh.vertices().data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_CreateBoxFresh);

// The general path the builder avoids for boxes: every face summed into its three vertices.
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

// Three floats per position, two per texture coordinate, one int per index, in buffer order.
void WriteFloor(float* positions, float* uvs, int* indices, float base) {
  for (int i = 0; i < kVertices; ++i) {
    const float f = base + static_cast<float>(i);
    positions[3 * i] = positions[3 * i + 1] = positions[3 * i + 2] = f;
    uvs[2 * i] = uvs[2 * i + 1] = f;
  }
  for (int i = 0; i < kIndices; ++i) indices[i] = i;
  benchmark::DoNotOptimize(positions);
  benchmark::DoNotOptimize(uvs);
  benchmark::DoNotOptimize(indices);
  benchmark::ClobberMemory();
}

// Buffers allocated once and written over every pass.
void BM_SequentialWriteFloor(benchmark::State& state) {
  std::vector<float> positions(3 * kVertices), uvs(2 * kVertices);
  std::vector<int> indices(kIndices);
  float base = 0.0f;
  for (auto _ : state) {
    base += 1.0f;  // new values each pass, so no pass can be skipped
    WriteFloor(positions.data(), uvs.data(), indices.data(), base);
  }
  SetBytes(state);
}
BENCHMARK(BM_SequentialWriteFloor);

// Fresh, uninitialised buffers every pass, freed within the pass: the builder's four (normals
// included, though the floor leaves them unwritten), since their total decides whether the allocator
// hands the memory back to the system on free and so whether the next pass faults it in again.
void BM_SequentialWriteFloorFresh(benchmark::State& state) {
  float base = 0.0f;
  for (auto _ : state) {
    base += 1.0f;
    const auto positions = std::make_unique_for_overwrite<float[]>(3 * kVertices);
    const auto uvs = std::make_unique_for_overwrite<float[]>(2 * kVertices);
    const auto normals = std::make_unique_for_overwrite<float[]>(3 * kVertices);
    const auto indices = std::make_unique_for_overwrite<int[]>(kIndices);
    benchmark::DoNotOptimize(normals.get());
    WriteFloor(positions.get(), uvs.get(), indices.get(), base);
  }
  SetBytes(state);
}
BENCHMARK(BM_SequentialWriteFloorFresh);

// The box is 5x5x5 at 100 segments.
const bench::Ratio kRatios[] = {
    {"box rebuilt in kept memory", "BM_CreateBox", "BM_SequentialWriteFloor", 3.0},
    {"box in fresh memory every pass", "BM_CreateBoxFresh", "BM_SequentialWriteFloorFresh", 3.0},
    {"  general RecalculateNormals on it", "BM_RecalculateNormalsOfBox", "BM_SequentialWriteFloor", 0.0},
};

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, kRatios); }
