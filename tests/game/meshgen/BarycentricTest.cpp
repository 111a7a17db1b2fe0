/*
 * Runs the marker pass over small index lists and compares the tangents it writes and the errors
 * it logs with fixed tables, then checks that CreateAsset leaves a built box's change stamp alone.
 * The vertices stay at their default positions, so just the indices tell the cases apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Log.h"
#include "game/meshgen/MeshExtensions.h"

namespace {

using engine::LogCapture;
using engine::Mesh;
using engine::Vector4;

constexpr Vector4 Z{0, 0, 1, 0}, Y{0, 1, 0, 0}, X{1, 0, 0, 0}, Unassigned{1, 1, 1, 1};

struct Case {
  const char* what;
  std::vector<int> triangles;
  std::vector<Vector4> markers;  // one per vertex; the mesh has exactly these many
  int errors;
};

TEST(AddBarycentricCoordinates, GivesCornersDistinctMarkersAndReportsTrianglesItCannot) {
  // In the third case vertex 3 takes X from triangle 0, 1, 3, since Z and Y are in use there.
  // Triangle 0, 2, 3 then holds Z, X, X, which is the one error.
  const Case cases[] = {
      {"two triangles on a shared edge", {0, 1, 2, 2, 1, 3}, {Z, Y, X, Z}, 0},
      {"the same corners again change nothing", {0, 1, 2, 0, 2, 1}, {Z, Y, X}, 0},
      {"a third triangle meets X twice", {0, 1, 2, 0, 1, 3, 0, 2, 3}, {Z, Y, X, X}, 1},
      {"an unused vertex keeps the unassigned marker", {0, 1, 2}, {Z, Y, X, Unassigned}, 0},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    mesh.SetVertices(std::vector<engine::Vector3>(c.markers.size()));
    mesh.SetTriangles(c.triangles);
    LogCapture log;
    MeshExtensions::AddBarycentricCoordinates(mesh);
    EXPECT_EQ(mesh.tangents(), c.markers) << c.what;
    EXPECT_EQ(log.Count("Error!"), c.errors) << c.what;
    // The total must match too, so a log line without "Error!" also fails.
    EXPECT_EQ(static_cast<int>(log.lines().size()), c.errors) << c.what;
  }
}

TEST(CreateAsset, LeavesTheMeshAsItWas) {
  Mesh mesh;
  MeshExtensions::CreateBox(mesh, 1, 1, 1, 1, 1, 1);
  const auto stamp = mesh.changeStamp();
  MeshExtensions::CreateAsset(mesh);
  EXPECT_EQ(mesh.changeStamp(), stamp);
}

}  // namespace
