// The box writes its normals without summing its faces and its bounds without reading its vertices
// again; both must be exactly what the general computations give.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "game/meshgen/GridNormal.h"
#include "game/meshgen/MeshExtensions.h"
#include "tests/game/meshgen/MeshBits.h"

namespace {

using engine::Mesh;
using engine::Vector3;
using meshgen_test::SameBits;

struct BoxCase {
  float width, height, depth;
  int widthSegments, heightSegments, depthSegments;
};

// Sizes and counts on both sides of every condition the direct normals rest on: ordinary boxes,
// flat ones (sides of no area get zero), faces below the normalising threshold, faces so large that
// their sums square to infinity, negative sizes, zero and negative counts, non-finite sizes.
const BoxCase kBoxes[] = {
    {2, 2, 2, 1, 1, 1},
    {5, 5, 5, 100, 100, 100},
    {1, 2, 3, 7, 3, 5},
    {0.3f, 17, 0.01f, 13, 2, 9},
    {-2, 3, -1, 2, 4, 3},
    {0, 2, 3, 2, 2, 2},
    {0, 0, 0, 3, 3, 3},
    {0.001f, 0.001f, 0.001f, 4, 4, 4},
    {0.01f, 0.01f, 0.01f, 2, 2, 2},
    {0.0063f, 0.0063f, 5, 2, 2, 2},
    {3e9f, 3e9f, 3e9f, 1, 1, 1},
    {3e19f, 3e19f, 1, 1, 1, 1},
    {1, 1, 1, 0, 2, 2},
    {1, 1, 1, -1, 1, 1},
    {1, 1, 1, 3, -2, 0},
    {std::numeric_limits<float>::infinity(), 1, 1, 2, 2, 2},
    {std::numeric_limits<float>::quiet_NaN(), 1, 1, 2, 2, 2},
};

TEST(BoxNormals, AreBitForBitWhatSummingTheFacesGives) {
  for (const BoxCase& c : kBoxes) {
    Mesh mesh;
    MeshExtensions::CreateBox(mesh, c.width, c.height, c.depth, c.widthSegments, c.heightSegments,
                              c.depthSegments);
    const std::vector<Vector3> direct = mesh.normals();
    mesh.RecalculateNormals();
    EXPECT_TRUE(SameBits(direct, mesh.normals()))
        << c.width << " x " << c.height << " x " << c.depth << " at " << c.widthSegments << ", "
        << c.heightSegments << ", " << c.depthSegments;
  }
}

// Folded side by side from the rows and columns: the same bits as a fold over every vertex, NaN and
// signed zeros included.
TEST(BoxBounds, AreBitForBitWhatRecalculatingGives) {
  for (const BoxCase& c : kBoxes) {
    Mesh mesh;
    MeshExtensions::CreateBox(mesh, c.width, c.height, c.depth, c.widthSegments, c.heightSegments,
                              c.depthSegments);
    const engine::Bounds direct = mesh.bounds();
    mesh.RecalculateBounds();
    EXPECT_TRUE(SameBits(std::vector<Vector3>{direct.center, direct.extents},
                         {mesh.bounds().center, mesh.bounds().extents}))
        << c.width << " x " << c.height << " x " << c.depth << " at " << c.widthSegments << ", "
        << c.heightSegments << ", " << c.depthSegments;
  }
}

// A 2 x 2 grid of one segment per axis in the x-y plane at z = 1, as the box lays out its sides.
std::vector<Vector3> Grid(float x0, float x1, float y0, float y1, float z) {
  return {{x0, y0, z}, {x1, y0, z}, {x0, y1, z}, {x1, y1, z}};
}

// The direct path is taken where it can be proved, and only there.
TEST(BoxNormals, GridNormalIsGivenOnlyWhereItIsProvablyOneVector) {
  const meshgen::GridLayout grid{1, 1, 0, 1, 2};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<Vector3> vertices;
    std::optional<Vector3> expected;
  };
  const Case cases[] = {
      {"rows going down: the faces wind towards +z", Grid(-1, 1, 1, -1, 1), Vector3(0, 0, 1)},
      {"rows going up: towards -z", Grid(-1, 1, -1, 1, 1), Vector3(0, 0, -1)},
      {"no width: zero", Grid(2, 2, 1, -1, 1), Vector3::zero()},
      {"faces below the threshold: summed instead", Grid(0, 0.001f, 0, 0.005f, 1), std::nullopt},
      {"a non-finite plane: summed instead", Grid(-1, 1, 1, -1, nan), std::nullopt},
      {"faces too large to square: summed instead", Grid(0, 1e10f, 0, 1e9f, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto normal = meshgen::UniformGridNormal(c.vertices, grid);
    ASSERT_EQ(normal.has_value(), c.expected.has_value()) << c.what;
    if (normal) {
      EXPECT_TRUE(SameBits(std::vector<Vector3>{*normal}, {*c.expected})) << c.what;
    }
  }
}

}  // namespace
