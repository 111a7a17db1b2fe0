/*
 * Checks that a MagnetDeformer pulls a mesh's vertices towards a centre object as its strength
 * grows, working on a copy and not on the shared mesh. The fixture puts a small mesh on a moved
 * and scaled piece. Tests set the strength, tick the world so that the component runs, then read
 * the mesh now held by the MeshFilter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/MagnetDeformer.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class MagnetDeformerTest : public testing::WorldTest {
 protected:
  std::shared_ptr<Mesh> shared = std::make_shared<Mesh>();
  GameObject* piece = GameObject::Create("Piece");
  GameObject* centre = GameObject::Create("Centre");
  MagnetDeformer* magnet = nullptr;

  void SetUp() override {
    // The last vertex belongs to no triangle, yet it has to move like the rest.
    shared->SetVertices({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 3}, {0.3f, -0.7f, 0.1f}});
    shared->SetTriangles({0, 1, 2, 1, 3, 2});
    shared->RecalculateNormals();
    piece->AddComponent<MeshFilter>()->sharedMesh = shared;
    piece->transform()->SetPosition({10, 0, 0});
    // With this scale, local and world distances differ: vertex (0, 1, 0) lies at (10, 2, 0) in
    // the world, 3 units from the centre.
    piece->transform()->SetLocalScale({2, 2, 2});
    centre->transform()->SetPosition({10, 5, 0});
    magnet = piece->AddComponent<MagnetDeformer>();
    magnet->center = centre->transform();
  }

  std::vector<Vector3> WorldVertices() {
    std::vector<Vector3> out;
    // Fetches the mesh from the filter on each call, since the deformer replaces the shared one
    // with its own copy.
    for (Vector3 v : piece->GetComponent<MeshFilter>()->sharedMesh->vertices())
      out.push_back(piece->transform()->TransformPoint(v));
    return out;
  }
};

TEST_F(MagnetDeformerTest, StrengthZeroLeavesEveryVertexExactlyInPlace) {
  const std::vector<Vector3> rest = shared->vertices();
  const std::vector<Vector3> restNormals = shared->normals();
  Tick(3);
  // Taken after the ticks so that it refers to the piece's copy; the later checks read new shapes
  // through this same reference.
  const Mesh& own = *piece->GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_EQ(own.vertexCount(), static_cast<int>(rest.size()));
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Compares plain floats one by one, so the result does not hang on how Vector3 defines
    // equality.
    EXPECT_EQ(own.vertices()[i].x, rest[i].x);
    EXPECT_EQ(own.vertices()[i].y, rest[i].y);
    EXPECT_EQ(own.vertices()[i].z, rest[i].z);
  }
  EXPECT_EQ(own.normals().size(), restNormals.size());

  magnet->strength = 0.5f;
  Tick();
  magnet->strength = 0.0f;
  Tick();
  // The centre is above all the vertices, so any pull left over would show in y. Coming back to
  // rest means a bend is not built on the bend before it.
  for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(own.vertices()[i].y, rest[i].y) << "back to rest " << i;
}

TEST_F(MagnetDeformerTest, GrowingStrengthPullsEveryVertexCloserToTheCentreOnItsOwnCopy) {
  const std::vector<Vector3> rest = shared->vertices();
  const Vector3 c = centre->transform()->position();
  std::vector<float> last;
  // Distances at rest, taken before any strength is set; each round then replaces them, so every
  // strength must beat the one before.
  for (Vector3 p : WorldVertices()) last.push_back(Vector3::Distance(p, c));
  for (float strength : {0.5f, 2.0f, 10.0f, 1e6f}) {
    SCOPED_TRACE(strength);
    magnet->strength = strength;
    Tick();
    std::vector<Vector3> now = WorldVertices();
    for (std::size_t i = 0; i < now.size(); ++i) {
      const float d = Vector3::Distance(now[i], c);
      EXPECT_LT(d, last[i]) << "vertex " << i;
      last[i] = d;
    }
  }
  for (float d : last) EXPECT_LT(d, 1e-3f) << "a huge strength gathers everything at the centre";
  EXPECT_EQ(shared->vertices()[2], rest[2]) << "the shared mesh is never bent";
}

TEST_F(MagnetDeformerTest, UpdateOffKeepsTheLastShape) {
  magnet->strength = 1.0f;
  Tick();
  const std::vector<Vector3> bent = WorldVertices();
  magnet->update = false;
  // A far stronger pull that would change the shape if the component still ran.
  magnet->strength = 50.0f;
  Tick();
  EXPECT_EQ(WorldVertices(), bent);
}

}  // namespace
}  // namespace engine
