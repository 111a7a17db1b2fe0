/*
 * Tests a component that pushes mesh vertices with a force and lets them wobble until it switches
 * itself off. The fixture puts a four-vertex mesh on a piece at z 10 and ticks once before a test
 * applies a force. The tests then compare the filter's current vertices with the rest shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stack/MeshDeformer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

/// A small mesh of four vertices, one of them below the floor at 0.
std::shared_ptr<engine::Mesh> Quad() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0.2f, -0.5f}, {0.5f, -0.3f, 0.5f}, {-0.5f, 0.4f, 0.5f}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

class MeshDeformerTest : public engine::testing::WorldTest {
 protected:
  std::shared_ptr<engine::Mesh> shared = Quad();
  engine::MeshFilter* filter = nullptr;
  MeshDeformer* deformer = nullptr;

  void SetUp() override {
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    piece->transform()->SetPosition({0, 0, 10});
    filter = piece->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = shared;
    deformer = piece->AddComponent<MeshDeformer>();
    Tick();
  }

  std::vector<Vector3> Vertices() const { return filter->sharedMesh->vertices(); }
};

TEST_F(MeshDeformerTest, WithoutAPushTheMeshNeverChanges) {
  const std::vector<Vector3> rest = shared->vertices();
  const auto stamp = filter->sharedMesh->changeStamp();
  // About 3.3 s, which goes beyond the three seconds after which a wobble ends.
  Tick(200);
  EXPECT_EQ(filter->sharedMesh->changeStamp(), stamp);
  EXPECT_EQ(Vertices(), rest);
}

TEST_F(MeshDeformerTest, APushedMeshMovesOnlyVerticallyAndNeverBelowItsFloor) {
  const std::vector<Vector3> rest = shared->vertices();
  deformer->AddDeformingForce({0, 2, 10}, 50.0f);  // from above: the vertices are driven down
  for (int frame = 0; frame < 120; ++frame) {
    Tick();
    const std::vector<Vector3> now = Vertices();
    for (std::size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(now[i].x, rest[i].x);
      EXPECT_EQ(now[i].z, rest[i].z);
      // The limit is 0, or the rest height of a vertex that starts lower: one at 0.2 may sink to
      // 0, while the one at -0.3 may not go below -0.3.
      EXPECT_GE(now[i].y, std::min(0.0f, rest[i].y));
    }
  }
  EXPECT_NE(Vertices(), rest) << "the push moved something";
}

TEST_F(MeshDeformerTest, TheWobbleStopsOnTheFirstFramePastThreeSeconds) {
  deformer->freeWobble = true;
  deformer->damping = 0.0f;  // keeps it moving, so a frame that still ran would show
  deformer->AddDeformingForce({0.2f, 0.5f, 9}, 50.0f);
  int frames = 0;
  // The cap of 1000 ends the loop even if the deformer never switches itself off; the frame check
  // below then fails.
  while (deformer->enabled() && frames < 1000) {
    Tick();
    ++frames;
  }
  EXPECT_NEAR(frames, 181, 1) << "3 s at 60 frames per second, then the one that passes it";
  const std::vector<Vector3> last = Vertices();
  deformer->AddDeformingForce({0, 0, 10}, 50.0f);  // forces while switched off change nothing visible
  Tick(30);
  EXPECT_EQ(Vertices(), last);
}

TEST_F(MeshDeformerTest, AVertexExactlyAtThePushingPointGetsNoPush) {
  deformer->freeWobble = true;
  // Forces are given in world space, so vertex 1 at (0.5, 0.2, -0.5) becomes (0.5, 0.2, 9.5). At
  // zero distance there is no direction to push in.
  const Vector3 at = filter->transform()->TransformPoint(shared->vertices()[1]);
  deformer->AddDeformingForce(at, 50.0f);
  Tick();
  EXPECT_EQ(Vertices()[1], shared->vertices()[1]);
  // Can only pass if the filter's mesh is no longer the shared one, which still holds the rest
  // shape.
  EXPECT_NE(Vertices()[0], shared->vertices()[0]);
}

}  // namespace
