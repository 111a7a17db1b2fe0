// Counts, variants, degenerate arguments and normals of the builders, beyond the worked examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/meshgen/MeshExtensions.h"

namespace {

using engine::Mesh;
using engine::Vector3;

constexpr float kPi = 3.1415927f;

// An empty index list also passes, so for builders that make no triangles it is the expected
// counts that do the checking.
bool AllIndicesInRange(const Mesh& mesh) {
  return std::all_of(mesh.triangles().begin(), mesh.triangles().end(),
                     [&](int i) { return i >= 0 && i < mesh.vertexCount(); });
}

// A side of 100 by 100 segments has 101 * 101 = 10201 vertices, and the six sides share none: 6 *
// 10201 = 61206. The indices come to 6 sides * 10000 quads * 6 = 360000.
TEST(BoxBuilder, LargeBoxHasTheFullCountsAndOnlyValidIndices) {
  Mesh mesh;
  MeshExtensions::CreateBox(mesh, 5, 5, 5, 100, 100, 100);
  EXPECT_EQ(mesh.vertexCount(), 61206);
  EXPECT_EQ(mesh.triangles().size(), 360000u);
  EXPECT_EQ(mesh.uv().size(), 61206u);
  EXPECT_TRUE(AllIndicesInRange(mesh));
  EXPECT_EQ(mesh.bounds().extents, Vector3(2.5f, 2.5f, 2.5f));
}

// Pins the side order +x, -x, +y, -y, +z, -z as well as the directions. With one segment per axis
// each side owns four consecutive vertices, so index 9 is side 2, corner 1, and must point up.
TEST(BoxBuilder, RecomputedNormalsPointOutOfEverySide) {
  Mesh mesh;
  MeshExtensions::CreateBox(mesh, 2, 2, 2, 1, 1, 1);
  const Vector3 outward[] = {Vector3::right(), Vector3::left(), Vector3::up(),
                             Vector3::down(),  Vector3::forward(), Vector3::back()};
  for (int side = 0; side < 6; ++side)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.normals()[side * 4 + k], outward[side]) << "side " << side;
}

TEST(PlaneBuilder, FacesMinusZ) {
  Mesh mesh;
  MeshExtensions::CreatePlane(mesh, 3, 1, 3, 2);
  // 3 by 2 segments give (3 + 1) * (2 + 1) = 12 vertices with one normal each. The ASSERT keeps
  // the loop below from passing on an empty list.
  ASSERT_EQ(mesh.normals().size(), 12u);
  for (const Vector3& n : mesh.normals()) EXPECT_EQ(n, Vector3::back());
}

TEST(CylinderBuilder, CapsFollowTheRadiiAndTheOpenSwitch) {
  struct Case {
    float top, bottom;
    bool openEnded;
    int vertices, indices;
  };
  // Four radial segments and one height segment give a side of 5 * 2 = 10 vertices, the seam
  // column being doubled, and 4 * 6 = 24 indices. Each cap adds one centre and 4 * 3 = 12 indices.
  // A zero radius drops only its own cap; the side keeps all 24 indices.
  const Case cases[] = {
      {1, 1, false, 12, 48},  // both centres, 4 triangles per cap
      {0, 1, false, 11, 36},  // a cone: no top centre, no top fan
      {1, 0, false, 11, 36},
      {1, 1, true, 10, 24},   // open: side only
  };
  for (const Case& c : cases) {
    Mesh mesh;
    MeshExtensions::CreateCylinder(mesh, c.top, c.bottom, 2, 4, 1, c.openEnded);
    EXPECT_EQ(mesh.vertexCount(), c.vertices) << c.top << " " << c.bottom << " " << c.openEnded;
    EXPECT_EQ(static_cast<int>(mesh.triangles().size()), c.indices) << c.top << " " << c.bottom;
  }
  Mesh cone;
  MeshExtensions::CreateCylinder(cone, 0, 1, 2, 4, 1, false);
  // The side fills indices 0 to 9, so 10 is the first centre made. The height of 2 is centred on
  // the origin, which puts the bottom at y = -1.
  EXPECT_EQ(cone.vertices()[10], Vector3(0, -1, 0)) << "the only centre is the bottom one";
  // The order within the last fan triangle is part of the check, since swapping two indices would
  // turn the face around.
  EXPECT_EQ(std::vector<int>(cone.triangles().end() - 3, cone.triangles().end()), (std::vector<int>{9, 8, 10}));
}

TEST(SphereBuilder, PoleRuleNeedsThePoleExactlyAtTheRadius) {
  Mesh full, band;
  MeshExtensions::CreateSphere(full, 1, 8, 4, 0, 2 * kPi, 0, kPi);
  MeshExtensions::CreateSphere(band, 1, 8, 4, 0, 2 * kPi, 0.5f, 2.0f);  // no row reaches a pole
  // A row that touches a pole has one triangle per segment, the two middle rows have two: 16 + 32
  // = 48 triangles, or 144 indices.
  EXPECT_EQ(full.triangles().size(), 3u * (8 * 2 + 8 * 2 * 2));
  EXPECT_EQ(band.triangles().size(), 6u * 8 * 4);
}

TEST(TorusBuilder, KeepsItsOwnUnitNormalsPointingAwayFromTheRing) {
  Mesh mesh;
  MeshExtensions::CreateTorus(mesh, 3, 1, 8, 12, 2 * kPi);
  ASSERT_EQ(mesh.normals().size(), static_cast<std::size_t>(mesh.vertexCount()));
  for (int i = 0; i < mesh.vertexCount(); ++i) {
    const Vector3 p = mesh.vertices()[i];
    // The nearest point on the tube's centre circle, which has radius 3 and lies in the z = 0
    // plane. For a vertex at (4, 0, 0) it is (3, 0, 0), so the expected normal is (1, 0, 0).
    const Vector3 ringPoint = Vector3(p.x, p.y, 0).normalized() * 3.0f;
    EXPECT_EQ(mesh.normals()[i], (p - ringPoint).normalized()) << i;
  }
}

TEST(TorusKnotBuilder, CarriesNoNormals) {
  Mesh mesh;
  // The mesh gets a vertex and a normal pass first, so the empty normals below also show that
  // nothing is left over from an earlier shape.
  mesh.SetVertices({{1, 1, 1}});
  mesh.RecalculateNormals();
  MeshExtensions::CreateTorusKnot(mesh, 2, 0.5f, 64, 8);
  // Exactly steps times tube segments, 512: unlike the box and cylinder grids, the knot has no
  // extra closing row or column.
  EXPECT_EQ(mesh.vertexCount(), 64 * 8);
  EXPECT_TRUE(mesh.normals().empty());
  EXPECT_TRUE(AllIndicesInRange(mesh));
}

// Most grids have segments + 1 vertices per direction, so a count of -1 leaves none. In the box
// case the two x sides do not depend on the width and keep 4 vertices and 6 indices each, hence 8
// and 12. In the knot case 3 * -2 must come out as an empty mesh.
TEST(DegenerateArguments, CountsBelowTheMinimumGiveTheDescribedResults) {
  struct Case {
    const char* what;
    std::function<void(Mesh&)> build;
    int vertices, indices;
  };
  const std::vector<Vector3> profile{{1, 0, 0}, {1, 0, 1}};
  const Case cases[] = {
      {"circle, -3 segments: the centre alone", [](Mesh& m) { MeshExtensions::CreateCircle(m, 1, -3, 0, 1); }, 1, 0},
      {"ring, -1 phi segments", [](Mesh& m) { MeshExtensions::CreateRing(m, 0.5f, 1, 8, -1, 0, 1); }, 0, 0},
      {"ring, -2 theta segments", [](Mesh& m) { MeshExtensions::CreateRing(m, 0.5f, 1, -2, 3, 0, 1); }, 0, 0},
      {"plane, -1 x 2", [](Mesh& m) { MeshExtensions::CreatePlane(m, 1, 1, -1, 2); }, 0, 0},
      {"box, -1 width segments: the two x sides only",
       [](Mesh& m) { MeshExtensions::CreateBox(m, 1, 1, 1, -1, 1, 1); }, 8, 12},
      {"cylinder, -1 height segments: no side, no caps",
       [](Mesh& m) { MeshExtensions::CreateCylinder(m, 1, 1, 1, 8, -1, false); }, 0, 0},
      {"cylinder, -1 radial segments: centres only",
       [](Mesh& m) { MeshExtensions::CreateCylinder(m, 1, 1, 1, -1, 2, false); }, 2, 0},
      {"sphere, -1 rows", [](Mesh& m) { MeshExtensions::CreateSphere(m, 1, 4, -1, 0, 1, 0, 1); }, 0, 0},
      {"torus, -1 radial segments", [](Mesh& m) { MeshExtensions::CreateTorus(m, 2, 1, -1, 4, 1); }, 0, 0},
      {"torus knot, 0 steps", [](Mesh& m) { MeshExtensions::CreateTorusKnot(m, 2, 1, 0, 4); }, 0, 0},
      {"torus knot, 0 tube segments", [](Mesh& m) { MeshExtensions::CreateTorusKnot(m, 2, 1, 3, 0); }, 0, 0},
      {"torus knot, -2 tube segments", [](Mesh& m) { MeshExtensions::CreateTorusKnot(m, 2, 1, 3, -2); }, 0, 0},
      {"lathe, -1 segments", [&](Mesh& m) { MeshExtensions::CreateLathe(m, profile, -1, 0, 1); }, 0, 0},
      {"lathe, empty profile", [](Mesh& m) { MeshExtensions::CreateLathe(m, {}, 4, 0, 1); }, 0, 0},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    c.build(mesh);
    EXPECT_EQ(mesh.vertexCount(), c.vertices) << c.what;
    EXPECT_EQ(static_cast<int>(mesh.triangles().size()), c.indices) << c.what;
    EXPECT_TRUE(AllIndicesInRange(mesh)) << c.what;
  }
}

// A zero count divides by zero; the knot has no division by its counts and is in the table above.
TEST(DegenerateArguments, ZeroSegmentsGiveNonFinitePositionsWithoutCrashing) {
  const std::vector<Vector3> profile{{1, 0, 0}, {1, 0, 1}};
  const std::function<void(Mesh&)> builds[] = {
      [](Mesh& m) { MeshExtensions::CreatePlane(m, 1, 1, 0, 0); },
      [](Mesh& m) { MeshExtensions::CreateCircle(m, 1, 0, 0, 1); },
      [](Mesh& m) { MeshExtensions::CreateRing(m, 0.5f, 1, 0, 0, 0, 1); },
      [](Mesh& m) { MeshExtensions::CreateBox(m, 1, 1, 1, 0, 0, 0); },
      [](Mesh& m) { MeshExtensions::CreateCylinder(m, 1, 1, 1, 0, 0, false); },
      [](Mesh& m) { MeshExtensions::CreateSphere(m, 1, 0, 0, 0, 1, 0, 1); },
      [](Mesh& m) { MeshExtensions::CreateTorus(m, 2, 1, 0, 0, 1); },
      [&](Mesh& m) { MeshExtensions::CreateLathe(m, profile, 0, 0, 1); },
  };
  for (std::size_t i = 0; i < std::size(builds); ++i) {
    Mesh mesh;
    builds[i](mesh);
    EXPECT_TRUE(AllIndicesInRange(mesh)) << "build " << i;
    // any_of is false for an empty list, so this also demands at least one vertex. A zero count
    // still leaves a single row, where a count of -1 leaves nothing.
    EXPECT_TRUE(std::any_of(mesh.vertices().begin(), mesh.vertices().end(), [](Vector3 p) {
      return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z);
    })) << "build " << i;
  }
}

}  // namespace
