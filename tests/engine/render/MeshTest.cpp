/*
 * Checks the Mesh container without a world: normal calculation, refusal of data that does not
 * fit, the change stamp, bounds, and handing the arrays out and back in. Most tests start from one
 * five-vertex mesh named "Probe". Refused data is noticed through captured log lines, and the mesh
 * is then read again to see what it kept.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Two triangles on the edge 0-1: (0, 1, 2) of area 0.5 facing +z and (0, 3, 1) of area 1.5 facing
// +y; vertex 4 lies on no triangle.
Mesh TwoFacesAndALooseVertex() {
  Mesh mesh;
  mesh.name = "Probe";
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 3}, {5, 5, 5}});
  mesh.SetTriangles({0, 1, 2, 0, 3, 1});
  return mesh;
}

// Compares by component with a small tolerance, because normalising rounds the values.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(MeshNormals, SharedVerticesWeighFacesByAreaAndLooseVerticesGetZero) {
  Mesh mesh = TwoFacesAndALooseVertex();
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals().size(), 5u);
  // Area weighting gives (0, 3, 1) / sqrt(10) on the shared edge; equal weighting would give 45 degrees.
  const float s = 1.0f / std::sqrt(10.0f);
  // The cross products of the two faces are (0, 0, 1) and (0, 3, 0), each twice its area in
  // length. Their sum (0, 3, 1) has length sqrt(10), which gives the expected y and z.
  ExpectNear(mesh.normals()[0], {0, 3 * s, s});
  ExpectNear(mesh.normals()[1], {0, 3 * s, s});
  ExpectNear(mesh.normals()[2], {0, 0, 1});
  ExpectNear(mesh.normals()[3], {0, 1, 0});
  // No face adds to this vertex, so its sum has length zero; dividing by that would give NaN,
  // which fails these comparisons.
  EXPECT_EQ(mesh.normals()[4].x, 0.0f);
  EXPECT_EQ(mesh.normals()[4].y, 0.0f);
  EXPECT_EQ(mesh.normals()[4].z, 0.0f);
}

TEST(MeshNormals, DegenerateTriangleContributesNothing) {
  Mesh mesh;
  // Three points on one line: the area and the cross product are zero, so there is no direction to
  // normalise.
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  mesh.SetTriangles({0, 1, 2});
  mesh.RecalculateNormals();
  for (const Vector3& n : mesh.normals()) EXPECT_EQ(n.sqrMagnitude(), 0.0f);
}

TEST(MeshContent, BadTriangleListsAreRefusedWithTheirPlaceAndTheOldTrianglesStay) {
  struct Case {
    std::vector<int> triangles;
    const char* message;
  };
  // One index past the end, one below zero, and one list whose indices are fine but whose length
  // is not. The position in the message counts from 0 within the list.
  const Case cases[] = {
      {{0, 1, 5}, "triangle index 5 at position 2 is outside the 5 vertices"},
      {{0, -1, 2}, "triangle index -1 at position 1"},
      {{0, 1}, "2 triangle indices is not a multiple of three"},
  };
  for (const Case& c : cases) {
    Mesh mesh = TwoFacesAndALooseVertex();
    const auto stamp = mesh.changeStamp();
    LogCapture log;
    mesh.SetTriangles(c.triangles);
    EXPECT_EQ(log.Count("Mesh \"Probe\": "), 1) << c.message;
    EXPECT_TRUE(log.Contains(c.message)) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 3, 1}));
    // A refused call must not move the stamp, since nothing about the mesh has changed.
    EXPECT_EQ(mesh.changeStamp(), stamp);
  }
}

TEST(MeshContent, ChannelsMustMatchTheVertexCount) {
  Mesh mesh = TwoFacesAndALooseVertex();
  LogCapture log;
  // One list is too short and the other too long for 5 vertices; both are refused, and the
  // channels stay empty.
  mesh.SetUV(std::vector<Vector2>(4));
  mesh.SetNormals(std::vector<Vector3>(6));
  EXPECT_EQ(log.Count("entries for 5 vertices; not set"), 2);
  EXPECT_TRUE(mesh.uv().empty());
  EXPECT_TRUE(mesh.normals().empty());
  mesh.SetUV(std::vector<Vector2>(5));
  EXPECT_EQ(mesh.uv().size(), 5u);
}

TEST(MeshContent, FewerVerticesDropWhatNoLongerFitsWithAWarning) {
  Mesh mesh = TwoFacesAndALooseVertex();
  mesh.SetUV(std::vector<Vector2>(5));
  LogCapture log;
  // With 3 vertices left, the 5 uv entries no longer match, and the second triangle's index 3
  // points past the end.
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_TRUE(log.Contains("uv dropped"));
  EXPECT_TRUE(log.Contains("triangles dropped"));
  EXPECT_TRUE(mesh.uv().empty());
  EXPECT_TRUE(mesh.triangles().empty());
  mesh.RecalculateNormals();  // nothing left that points past the vertices
  EXPECT_EQ(mesh.normals().size(), 3u);
}

TEST(MeshContent, EveryChangeMovesTheStampAndVerticesUpdateTheBounds) {
  Mesh mesh;
  auto last = mesh.changeStamp();
  // Also stores the new stamp, so each call answers for the changes since the call before it.
  auto moved = [&] {
    const bool changed = mesh.changeStamp() != last;
    last = mesh.changeStamp();
    return changed;
  };
  mesh.SetVertices({{-1, 2, 0}, {3, -2, 4}});
  EXPECT_TRUE(moved());
  // The corners are (-1, -2, 0) and (3, 2, 4): their midpoint is (1, 0, 2), and the extents are
  // half the size, 2 on each axis.
  EXPECT_EQ(mesh.bounds().center, Vector3(1, 0, 2));
  EXPECT_EQ(mesh.bounds().extents, Vector3(2, 2, 2));
  mesh.SetUV({{0, 0}, {1, 1}});
  EXPECT_TRUE(moved());
  mesh.SetTangents(std::vector<Vector4>(2));
  EXPECT_TRUE(moved());
  mesh.SetColors({Color::red(), Color::blue()});
  EXPECT_TRUE(moved());
  mesh.RecalculateNormals();
  EXPECT_TRUE(moved());
  mesh.Optimize();
  EXPECT_FALSE(moved()) << "keeping the order changes nothing";
  mesh.Clear();
  EXPECT_TRUE(moved());
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.uv().empty() && mesh.tangents().empty() && mesh.colors().empty() && mesh.normals().empty());
  EXPECT_EQ(mesh.bounds().extents, Vector3::zero());
}

TEST(MeshArrays, ReleasedArraysComeBackWithTheirMemoryAndAdoptingReplacesEverything) {
  Mesh mesh = TwoFacesAndALooseVertex();
  mesh.SetTangents(std::vector<Vector4>(5));
  const auto stamp = mesh.changeStamp();
  // Taking the arrays out leaves an empty mesh and counts as a change, while the returned arrays
  // keep their 5 vertices and 6 indices.
  MeshArrays arrays = mesh.ReleaseArrays();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.tangents().empty());
  EXPECT_NE(mesh.changeStamp(), stamp);
  EXPECT_EQ(arrays.vertices.size(), 5u) << "a rebuild of the same size writes over them";
  EXPECT_EQ(arrays.triangles.size(), 6u);

  arrays.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
  arrays.uv = std::vector<Vector2>(3);
  arrays.triangles = {0, 1, 2};
  LogCapture log;
  mesh.AdoptArrays(std::move(arrays));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(mesh.uv().size(), 3u);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
  // The bounds are worked out again from the adopted vertices, which span 0 to 2 in x and 0 to 4
  // in y. The name is not part of the arrays and stays.
  EXPECT_EQ(mesh.bounds().center, Vector3(1, 2, 0));
  EXPECT_EQ(mesh.name, "Probe");
}

TEST(MeshArrays, LengthsThatDoNotFitAreReportedByTheCheckingSetters) {
  Mesh mesh = TwoFacesAndALooseVertex();
  MeshArrays arrays = mesh.ReleaseArrays();
  arrays.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  arrays.uv = std::vector<Vector2>(2);
  // Four indices, all within range, so the length alone causes the refusal.
  arrays.triangles = {0, 1, 2, 0};
  LogCapture log;
  mesh.AdoptArrays(std::move(arrays));
  EXPECT_TRUE(log.Contains("uv has 2 entries for 3 vertices; not set"));
  EXPECT_TRUE(log.Contains("4 triangle indices is not a multiple of three"));
  // The vertices are accepted even though the uv and triangles are not. Those two end up empty, as
  // the release had already taken the old ones away.
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_TRUE(mesh.uv().empty());
  EXPECT_TRUE(mesh.triangles().empty());
}

}  // namespace
}  // namespace engine
