/*
 * Calls the helpers that put renderers, filters and built meshes on a game object, then reads the
 * components back from that object. The first two tests pass material and mesh in; the last lets
 * the shape helpers create both. The fixture supplies the world that the objects are created in.
 */
#include <gtest/gtest.h>

#include "game/meshgen/GameObjectExtension.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;

using GameObjectExtensionTest = engine::testing::WorldTest;

TEST_F(GameObjectExtensionTest, RendererCastsShadowsAndReceivesNone) {
  GameObject* go = GameObject::Create();
  auto material = std::make_shared<Material>();
  MeshRenderer* renderer = GameObjectExtension::AddMeshRenderer(go, material);
  EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::On);
  EXPECT_FALSE(renderer->receiveShadows);
  EXPECT_EQ(renderer->sharedMaterial, material);
  EXPECT_EQ(go->GetComponent<MeshFilter>(), nullptr) << "the material form adds no filter";
}

TEST_F(GameObjectExtensionTest, MeshFormReusesTheFilterButAlwaysAddsARenderer) {
  GameObject* go = GameObject::Create();
  auto first = std::make_shared<Mesh>(), second = std::make_shared<Mesh>();
  MeshRenderer* r1 = GameObjectExtension::AddMeshRenderer(go, std::make_shared<Material>(), first);
  // This pointer is kept across the second call below, so the last check shows that the same
  // filter was given the new mesh.
  MeshFilter* filter = go->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->sharedMesh, first) << "shared, not copied";

  MeshRenderer* r2 = GameObjectExtension::AddMeshRenderer(go, std::make_shared<Material>(), second);
  EXPECT_NE(r1, r2);
  EXPECT_EQ(go->GetComponents<MeshRenderer>().size(), 2u);
  EXPECT_EQ(go->GetComponents<MeshFilter>().size(), 1u);
  EXPECT_EQ(filter->sharedMesh, second);
}

TEST_F(GameObjectExtensionTest, ShapeFormsBuildTheirMeshAndDrawItWithDiffuse) {
  struct Case {
    const char* meshName;
    void (*build)(GameObject*);
    int vertices;
  };
  // The counts follow from the segments: a circle of 8 has a centre and 9 rim points, as the seam
  // point is stored twice (10). A 2 x 2 plane has 3 x 3 points (9), and a box has 4 corners on
  // each of 6 sides (24).
  const Case cases[] = {
      {"Circle", [](GameObject* go) { GameObjectExtension::CreateCircle(go, 1, 8, 0, 6.2831855f); }, 10},
      {"Plane", [](GameObject* go) { GameObjectExtension::CreatePlane(go, 1, 1, 2, 2); }, 9},
      {"Box", [](GameObject* go) { GameObjectExtension::CreateBox(go, 1, 1, 1, 1, 1, 1); }, 24},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create();
    c.build(go);
    MeshFilter* filter = go->GetComponent<MeshFilter>();
    MeshRenderer* renderer = go->GetComponent<MeshRenderer>();
    // Stops the test when a piece is missing, because the lines below dereference these pointers.
    ASSERT_TRUE(filter && filter->sharedMesh && renderer && renderer->sharedMaterial) << c.meshName;
    EXPECT_EQ(filter->sharedMesh->name, c.meshName);
    EXPECT_EQ(filter->sharedMesh->vertexCount(), c.vertices) << c.meshName;
    EXPECT_EQ(renderer->sharedMaterial->shader->name(), "Diffuse") << c.meshName;
    EXPECT_FALSE(renderer->receiveShadows) << c.meshName;
  }
}

}  // namespace
