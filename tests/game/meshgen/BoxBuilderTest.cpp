// The box takes short cuts: its arrays are written over the last mesh's, in vector stores; its
// normals are written without summing its faces and its bounds without reading its vertices again.
// Every result must be exactly what the plain computations give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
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

std::string Describe(const BoxCase& c) {
  std::ostringstream text;
  text << c.width << " x " << c.height << " x " << c.depth << " at " << c.widthSegments << ", "
       << c.heightSegments << ", " << c.depthSegments;
  return text.str();
}

// The arrays as they are defined, appended entry by entry.
struct ReferenceBox {
  std::vector<Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;

  void AddSide(int u, int v, int udir, int vdir, float width, float height, float depth, const BoxCase& c) {
    const int offset0 = static_cast<int>(vertices.size());
    int w = 2, gridX = c.widthSegments, gridY = c.heightSegments;
    if ((u == 0 && v == 2) || (u == 2 && v == 0)) {
      w = 1;
      gridY = c.depthSegments;
    } else if ((u == 1 && v == 2) || (u == 2 && v == 1)) {
      w = 0;
      gridX = c.depthSegments;
    }
    const float widthHalf = width * 0.5f, heightHalf = height * 0.5f;
    const float segW = width / static_cast<float>(gridX), segH = height / static_cast<float>(gridY);
    for (int iy = 0; iy <= gridY; ++iy)
      for (int ix = 0; ix <= gridX; ++ix) {
        Vector3 p;
        p[u] = (segW * static_cast<float>(ix) - widthHalf) * static_cast<float>(udir);
        p[v] = (segH * static_cast<float>(iy) - heightHalf) * static_cast<float>(vdir);
        p[w] = depth;
        vertices.push_back(p);
        uvs.push_back({1.0f - static_cast<float>(ix) / static_cast<float>(gridX),
                       1.0f - static_cast<float>(iy) / static_cast<float>(gridY)});
      }
    const int gx1 = gridX + 1;
    for (int iy = 0; iy < gridY; ++iy)
      for (int ix = 0; ix < gridX; ++ix) {
        const int a = offset0 + ix + gx1 * iy, b = offset0 + ix + gx1 * (iy + 1);
        const int cc = offset0 + (ix + 1) + gx1 * (iy + 1), d = offset0 + (ix + 1) + gx1 * iy;
        triangles.insert(triangles.end(), {a, b, d, b, cc, d});
      }
  }

  explicit ReferenceBox(const BoxCase& c) {
    AddSide(2, 1, -1, -1, c.depth, c.height, c.width * 0.5f, c);
    AddSide(2, 1, 1, -1, c.depth, c.height, c.width * -0.5f, c);
    AddSide(0, 2, 1, 1, c.width, c.depth, c.height * 0.5f, c);
    AddSide(0, 2, 1, -1, c.width, c.depth, c.height * -0.5f, c);
    AddSide(0, 1, 1, -1, c.width, c.height, c.depth * 0.5f, c);
    AddSide(0, 1, -1, -1, c.width, c.height, c.depth * -0.5f, c);
  }
};

// The arithmetic leaves the sign of a NaN open, and the compilers fold x * -0.5 into -(x * 0.5)
// where they see both, so two correct builds may differ there.
std::vector<Vector3> WithOneNaN(std::vector<Vector3> points) {
  for (Vector3& p : points)
    for (int axis = 0; axis < 3; ++axis)
      if (std::isnan(p[axis])) p[axis] = std::numeric_limits<float>::quiet_NaN();
  return points;
}

void ExpectSameMesh(const Mesh& actual, const Mesh& expected, const std::string& what) {
  EXPECT_EQ(actual.name, expected.name) << what;
  EXPECT_TRUE(SameBits(actual.vertices(), expected.vertices())) << what;
  EXPECT_TRUE(SameBits(actual.uv(), expected.uv())) << what;
  EXPECT_TRUE(SameBits(actual.normals(), expected.normals())) << what;
  EXPECT_EQ(actual.triangles(), expected.triangles()) << what;
  EXPECT_TRUE(SameBits(std::vector<Vector3>{actual.bounds().center, actual.bounds().extents},
                       {expected.bounds().center, expected.bounds().extents}))
      << what;
  EXPECT_TRUE(actual.tangents().empty() && actual.colors().empty()) << what;
}

// Built into a new mesh, the arrays are the plain loops' bit for bit; built over what a mesh held
// before (a larger box, a smaller one, a sphere with tangents and colours), the whole mesh is the
// same as the new one.
TEST(BoxArrays, AreThePlainLoopsBitForBitWhateverTheMeshHeldBefore) {
  const std::pair<const char*, void (*)(Mesh&)> before[] = {
      {"a larger box", [](Mesh& m) { MeshExtensions::CreateBox(m, 1, 1, 1, 40, 40, 40); }},
      {"a smaller box", [](Mesh& m) { MeshExtensions::CreateBox(m, 1, 1, 1, 1, 1, 1); }},
      {"a sphere with tangents and colours",
       [](Mesh& m) {
         MeshExtensions::CreateSphere(m, 1, 8, 6, 0, 6.2831855f, 0, 3.1415927f);
         const auto count = static_cast<std::size_t>(m.vertexCount());
         m.SetTangents(std::vector<engine::Vector4>(count, {1, 1, 1, 1}));
         m.SetColors(std::vector<engine::Color>(count));
       }},
  };
  for (const BoxCase& c : kBoxes) {
    Mesh fresh;
    MeshExtensions::CreateBox(fresh, c.width, c.height, c.depth, c.widthSegments, c.heightSegments,
                              c.depthSegments);
    const ReferenceBox reference(c);
    EXPECT_TRUE(SameBits(WithOneNaN(fresh.vertices()), WithOneNaN(reference.vertices))) << Describe(c);
    EXPECT_TRUE(SameBits(fresh.uv(), reference.uvs)) << Describe(c);
    EXPECT_EQ(fresh.triangles(), reference.triangles) << Describe(c);

    for (const auto& [what, build] : before) {
      Mesh used;
      build(used);
      MeshExtensions::CreateBox(used, c.width, c.height, c.depth, c.widthSegments, c.heightSegments,
                                c.depthSegments);
      ExpectSameMesh(used, fresh, Describe(c) + " over " + what);
    }
  }
}

TEST(BoxNormals, AreBitForBitWhatSummingTheFacesGives) {
  for (const BoxCase& c : kBoxes) {
    Mesh mesh;
    MeshExtensions::CreateBox(mesh, c.width, c.height, c.depth, c.widthSegments, c.heightSegments,
                              c.depthSegments);
    const std::vector<Vector3> direct = mesh.normals();
    mesh.RecalculateNormals();
    EXPECT_TRUE(SameBits(direct, mesh.normals())) << Describe(c);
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
        << Describe(c);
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
