/*
 * Checks when mesh and material components share an asset and when they take a private copy, and
 * that the list of active renderers follows enabling, disabling, destroying and copying. Reading
 * sharedMesh or sharedMaterial leaves the asset shared, while mesh() and material() put a copy in
 * its place at first use. The list test compares contents and order after each group of changes.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using MeshComponentsTest = testing::WorldTest;

TEST_F(MeshComponentsTest, MeshGivesTheObjectItsOwnCopyOnceAndLeavesTheSharedMeshAlone) {
  auto shared = std::make_shared<Mesh>();
  shared->name = "Shared";
  shared->SetVertices({{1, 2, 3}});
  MeshFilter* filter = GameObject::Create()->AddComponent<MeshFilter>();
  filter->sharedMesh = shared;

  Mesh* own = filter->mesh();
  ASSERT_NE(own, shared.get());
  EXPECT_EQ(own->vertices(), shared->vertices());
  own->SetVertices({{9, 9, 9}});
  EXPECT_EQ(shared->vertices()[0], Vector3(1, 2, 3));
  EXPECT_EQ(filter->mesh(), own) << "the second use keeps the copy";
  // The copy takes the place of the shared mesh in the filter, so sharedMesh no longer leads to
  // the original.
  EXPECT_EQ(filter->sharedMesh.get(), own);

  filter->sharedMesh = shared;  // a newly assigned mesh is shared again until mesh() is used
  EXPECT_NE(filter->mesh(), shared.get());
}

TEST_F(MeshComponentsTest, CopiedFilterSharesTheMeshButMakesItsOwnCopy) {
  GameObject* original = GameObject::Create();
  MeshFilter* filter = original->AddComponent<MeshFilter>();
  filter->sharedMesh = std::make_shared<Mesh>();
  Mesh* own = filter->mesh();
  MeshFilter* copy = Instantiate(original)->GetComponent<MeshFilter>();
  // Right after copying, both filters point at the mesh the first one owns. Ownership must not be
  // copied along, or an edit through the copy would also change the original object.
  EXPECT_EQ(copy->sharedMesh.get(), own);
  EXPECT_NE(copy->mesh(), own);
  EXPECT_EQ(filter->mesh(), own);
}

TEST_F(MeshComponentsTest, MaterialGivesTheRendererItsOwnCopy) {
  auto shared = std::make_shared<Material>(Shader::Find("Unlit/Color"));
  MeshRenderer* renderer = GameObject::Create()->AddComponent<MeshRenderer>();
  EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::On);
  EXPECT_TRUE(renderer->receiveShadows);
  EXPECT_TRUE(renderer->enabled());
  renderer->sharedMaterial = shared;

  renderer->material()->color = Color::red();
  EXPECT_EQ(shared->color, Color::white());
  // A second call has to return the same copy; a new one made from the shared material would be
  // white again.
  EXPECT_EQ(renderer->material()->color, Color::red());
  EXPECT_EQ(renderer->material()->shader->name(), "Unlit/Color");

  MeshRenderer* bare = GameObject::Create()->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->material()->shader->name(), "Diffuse");
}

// The renderer walks this list instead of the world, so it must hold exactly the drawn ones.
TEST_F(MeshComponentsTest, ActiveRenderersListHoldsTheEnabledOnesInEnableOrder) {
  auto& list = ActiveList<MeshRenderer>::Of(world);
  std::vector<MeshRenderer*> made;
  for (int i = 0; i < 5; ++i) made.push_back(GameObject::Create()->AddComponent<MeshRenderer>());
  GameObject* parent = GameObject::Create();
  // Puts one renderer on a child, so that switching off the parent has to reach it.
  made[1]->transform()->SetParent(parent->transform());
  EXPECT_EQ(list.members(), made);

  made[0]->SetEnabled(false);
  parent->SetActive(false);
  Object::Destroy(made[3]->gameObject());
  Tick();
  // Renderers 0, 1 and 3 left for three different reasons: disabled, inactive parent and
  // destroyed. The tick lets the destruction take effect before the list is read.
  EXPECT_EQ(list.members(), (std::vector<MeshRenderer*>{made[2], made[4]}));

  parent->SetActive(true);
  made[0]->SetEnabled(true);
  made[0]->SetEnabled(true);  // twice is once
  MeshRenderer* copy = Instantiate(made[2]);
  // Returning renderers join at the end in the order they came back: 1 with its parent, then 0,
  // then the new copy.
  EXPECT_EQ(list.members(), (std::vector<MeshRenderer*>{made[2], made[4], made[1], made[0], copy}));
  EXPECT_EQ(list.size(), 5u);

  made[4]->SetEnabled(false);
  // Removing one from the middle keeps the others in order, so filling the gap with the last
  // member would fail here.
  EXPECT_EQ(list.members(), (std::vector<MeshRenderer*>{made[2], made[1], made[0], copy}));
}

}  // namespace
}  // namespace engine
