/*
 * Drives two cylinder components through their life: settings are assigned, a Tick lets the
 * component build, and OnValidate is then called by hand to rebuild. CylinderGenerate makes a new
 * mesh at each validation and reports settings it cannot use. GenerateCylinder makes a "Test
 * Shape" object on its first frame and later refills the mesh of that object. Log captures are
 * opened just before the step they watch, so earlier output does not count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Log.h"
#include "game/meshgen/CylinderGenerate.h"
#include "game/meshgen/GenerateCylinder.h"
#include "tests/game/meshgen/MeshBits.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Mesh;
using engine::MeshFilter;
using engine::Vector3;

class CylinderGenerateTest : public engine::testing::WorldTest {
 protected:
  // Nothing is built here. The caller can still change the settings, and the first Tick after this
  // call does the build.
  CylinderGenerate* MakeGenerator(int iter, int leng, bool withFilter = true) {
    GameObject* go = GameObject::Create("Tube");
    auto* generator = go->AddComponent<CylinderGenerate>();
    if (withFilter) generator->mf = go->AddComponent<MeshFilter>();
    generator->iter = iter;
    generator->leng = leng;
    return generator;
  }
};

TEST_F(CylinderGenerateTest, FourByTwoGivesTheExampleTubeWithNegatedNormals) {
  CylinderGenerate* generator = MakeGenerator(4, 2);
  LogCapture log;
  Tick();
  ASSERT_EQ(log.lines().size(), 1u);
  // The logged number counts the ring points, 4 * 2. The mesh has 10 vertices, because the two cap
  // centres come on top.
  EXPECT_EQ(log.lines()[0].text, "Vertices: 8");

  const Mesh& mesh = *generator->mf->sharedMesh;
  EXPECT_EQ(generator->mf->sharedMesh, generator->mesh);
  // Ring 0 lies at z = 0 (indices 0 to 3), ring 1 at z = 0.5 (4 to 7), and the cap centres follow
  // as 8 and 9. The tiny values are single-precision sines and cosines near zero.
  EXPECT_TRUE(meshgen_test::SameBits(mesh.vertices(), std::vector<Vector3>{
          {0.0f, 1.0f, 0.0f}, {1.0f, -4.371139e-08f, 0.0f}, {-8.742278e-08f, -1.0f, 0.0f},
          {-1.0f, 1.1924881e-08f, 0.0f}, {0.0f, 1.0f, 0.5f}, {1.0f, -4.371139e-08f, 0.5f},
          {-8.742278e-08f, -1.0f, 0.5f}, {-1.0f, 1.1924881e-08f, 0.5f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f}}));
  // The side takes 6 * 4 indices, the triple 0, 0, 0 takes 3 and the two caps take 6 * 4, which
  // makes 51. That triple has no area, so it adds nothing to a sum of face normals.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 4, 1, 2, 5, 2, 3, 6, 3, 0, 7, 4, 1, 5, 5, 2, 6, 6, 3, 7,
                                                0, 0, 0, 0, 7, 4, 0, 1, 8, 1, 2, 8, 2, 3, 8, 3, 0, 8, 4, 5, 9,
                                                5, 6, 9, 6, 7, 9, 4, 7, 9}));
  // Recalculating on a copy leaves the component's own mesh as it was built, so the two sets of
  // normals can be compared.
  Mesh recomputed = mesh;
  recomputed.RecalculateNormals();
  ASSERT_EQ(mesh.normals().size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(mesh.normals()[i], recomputed.normals()[i] * -1.0f) << i;
}

TEST_F(CylinderGenerateTest, EveryValidationBuildsANewMesh) {
  CylinderGenerate* generator = MakeGenerator(4, 2);
  Tick();
  // Holding the old mesh keeps it alive, so the new one cannot reuse its address and the
  // inequality below means what it says.
  const std::shared_ptr<Mesh> first = generator->mesh;
  generator->iter = 6;
  generator->leng = 3;
  LogCapture log;
  generator->OnValidate();
  EXPECT_NE(generator->mesh, first);
  EXPECT_EQ(generator->mf->sharedMesh, generator->mesh);
  EXPECT_EQ(generator->mesh->vertexCount(), 6 * 3 + 2);
  // Two bands of 6 quads give 72 indices, the zero-area triple 3 and the caps 36: 111 in total.
  EXPECT_EQ(generator->mesh->triangles().size(), 6u * 6 * 2 + 3 + 6 * 6);
  EXPECT_TRUE(log.Contains("Vertices: 18"));
}

TEST_F(CylinderGenerateTest, SettingsThatBreakTheLayoutAreReportedAndBuildNothing) {
  struct Case {
    int iter, leng;
    bool withFilter;
    const char* detail;
  };
  // The last case asks for 10,000,000,000 ring points, more than a 32-bit int can index.
  const Case cases[] = {{0, 2, true, "iter 0"}, {4, 1, true, "leng 1"}, {4, 2, false, "mf missing"},
                        {100000, 100000, true, "leng 100000"}};
  for (const Case& c : cases) {
    CylinderGenerate* generator = MakeGenerator(c.iter, c.leng, c.withFilter);
    LogCapture log;
    Tick();
    // Generators from earlier cases still exist during this Tick, so a single line also shows that
    // they do not report again.
    ASSERT_EQ(log.lines().size(), 1u) << c.detail;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("CylinderGenerate on \"Tube\"")) << log.lines()[0].text;
    EXPECT_TRUE(log.Contains(c.detail)) << log.lines()[0].text;
    EXPECT_EQ(generator->mesh, nullptr);
  }
}

class GenerateCylinderTest : public engine::testing::WorldTest {
 protected:
  GenerateCylinder* generator = nullptr;
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
  void SetUp() override {
    generator = GameObject::Create("Generator")->AddComponent<GenerateCylinder>();
    generator->m_material = material;
    generator->slices = 8;
    generator->stacks = 2;
  }
};

// No Tick has run, so there is no shape to rebuild, and the wireframe setting must stay off as
// well.
TEST_F(GenerateCylinderTest, ValidationBeforeTheFirstFrameChangesNothing) {
  generator->OnValidate();
  EXPECT_EQ(GameObject::Find("Test Shape"), nullptr);
  EXPECT_FALSE(engine::RenderSettings::Current().wireframe);
}

TEST_F(GenerateCylinderTest, FirstFrameMakesTheBoxShapeAndValidationReshapesItsMesh) {
  Tick();
  GameObject* shape = GameObject::Find("Test Shape");
  ASSERT_NE(shape, nullptr);
  const std::shared_ptr<Mesh> mesh = shape->GetComponent<MeshFilter>()->sharedMesh;
  EXPECT_EQ(mesh->name, "Box");
  // These are the counts of a box with 100 segments per axis: 6 * 101 * 101 vertices and 6 * 100 *
  // 100 * 6 indices. The slices and stacks of the fixture play no part until validation.
  EXPECT_EQ(mesh->vertexCount(), 61206);
  EXPECT_EQ(mesh->triangles().size(), 360000u);
  EXPECT_EQ(shape->GetComponent<engine::MeshRenderer>()->sharedMaterial, material);
  EXPECT_TRUE(engine::RenderSettings::Current().wireframe);

  generator->OnValidate();
  EXPECT_EQ(shape->GetComponent<MeshFilter>()->sharedMesh, mesh) << "the same mesh, new content";
  EXPECT_EQ(mesh->name, "Cylinder");
  // Two stacks give 3 rows, 8 slices give 9 points per row with the seam doubled, and 2 cap
  // centres are added: 29.
  EXPECT_EQ(mesh->vertexCount(), 3 * 9 + 2);
}

TEST_F(GenerateCylinderTest, ValidationAfterTheShapeIsGoneDoesNothing) {
  Tick();
  // Immediate destruction matters: the object must be gone before OnValidate runs on the next
  // line.
  engine::Object::DestroyImmediate(GameObject::Find("Test Shape"));
  generator->OnValidate();
  EXPECT_EQ(GameObject::Find("Test Shape"), nullptr);
}

}  // namespace
