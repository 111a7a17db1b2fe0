// Outlines and blob shadows in a window: a small block over a pale ground, seen from the front
// and above. The outline shows only where the material asks for it, the disc under the block
// darkens the ground less the higher the block floats, and what is blended after the composite
// still hides behind the meshes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/meshgen/MeshExtensions.h"
#include "tests/platform/WindowFixture.h"

namespace platform::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kBlockSize = 0.6f;

float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

class LookRenderTest : public WindowTest {
 protected:
  void LoadScene() override {
    engine::RenderSettings::Current().skybox = nullptr;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 5, -5});
    eye->transform()->SetEulerAngles({45, 0, 0});
    camera = eye->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles({60, 20, 0});

    ground = AddBox("Ground", {30, 0.2f, 30}, {0, -0.1f, 0}, {0.7f, 0.68f, 0.65f, 1});
    ground->receivesBlobShadows = true;
    ground->outline = false;
    block = AddBox("Block", {kBlockSize, kBlockSize, kBlockSize}, {0, 0, 0}, {0.98f, 0.6f, 0.2f, 1});
    block->castsBlobShadow = true;
    SetBlockHeight(0.0f);
  }

  engine::Material* AddBox(const char* name, Vector3 size, Vector3 position, Color color) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshExtensions::CreateBox(*mesh, size.x, size.y, size.z, 1, 1, 1);
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    engine::Material* material = go->AddComponent<engine::MeshRenderer>()->material();
    material->color = color;
    return material;
  }

  /// Puts the block's bottom `height` units above the ground.
  void SetBlockHeight(float height) {
    GameObject::Find("Block")->transform()->SetPosition({0, height + kBlockSize / 2, 0});
  }

  Vector2 OnScreen(Vector3 point) const {
    const Vector3 s = camera->WorldToScreenPoint(point, {static_cast<float>(app->width()),
                                                         static_cast<float>(app->height())});
    return {s.x, s.y};
  }

  /// How much darker the ground right under the block is than the ground well away from it.
  float ShadowUnderBlock() {
    const FrameImage frame = Frames(2);
    return Brightness(PixelAt(frame, OnScreen({1.5f, 0, 0}))) - Brightness(PixelAt(frame, OnScreen({0, 0, 0})));
  }

  /// Pixels darker than either the block or the ground along a row across the block's front face,
  /// clear of the crease at its top.
  int DarkPixelsAcrossTheBlock() {
    const FrameImage frame = Frames(2);
    const Vector2 middle = OnScreen({0, kBlockSize / 4, -kBlockSize / 2});
    const Vector2 beside = OnScreen({kBlockSize * 2, kBlockSize / 4, -kBlockSize / 2});
    int dark = 0;
    for (float x = 2 * middle.x - beside.x; x <= beside.x; x += 1.0f)
      if (Brightness(PixelAt(frame, {x, middle.y})) < 0.3f) ++dark;
    return dark;
  }

  engine::Camera* camera = nullptr;
  engine::Material* ground = nullptr;
  engine::Material* block = nullptr;
};

TEST_F(LookRenderTest, OutlineShowsOnlyWhereTheMaterialAsksForIt) {
  const int outlined = DarkPixelsAcrossTheBlock();
  EXPECT_GE(outlined, 2) << "a line on each side of the block";
  block->outline = false;
  EXPECT_EQ(DarkPixelsAcrossTheBlock(), 0);
  block->outline = true;
  block->outlineWidth = 12.0f;
  EXPECT_GT(DarkPixelsAcrossTheBlock(), outlined) << "a wider line";
  app->renderer().SetLook(false);
  EXPECT_EQ(DarkPixelsAcrossTheBlock(), 0);
}

TEST_F(LookRenderTest, BlobShadowFadesWithHeightAndOnlyUnderCasters) {
  SetBlockHeight(1.0f);  // the ground under it shows beneath the block from this camera
  const float low = ShadowUnderBlock();
  EXPECT_GT(low, 0.1f);
  SetBlockHeight(4.0f);
  const float high = ShadowUnderBlock();
  EXPECT_GT(high, 0.02f);
  EXPECT_LT(high, low * 0.7f);
  SetBlockHeight(12.0f);
  EXPECT_LT(ShadowUnderBlock(), 0.01f) << "too high to cast";

  SetBlockHeight(1.0f);
  block->castsBlobShadow = false;
  EXPECT_LT(ShadowUnderBlock(), 0.01f);
  block->castsBlobShadow = true;
  ground->receivesBlobShadows = false;
  EXPECT_LT(ShadowUnderBlock(), 0.01f);
}

TEST_F(LookRenderTest, BlendedThingsBehindAMeshStayHidden) {
  AddBox("Wall", {3, 3, 0.2f}, {0, 1.5f, 2}, {0.98f, 0.6f, 0.2f, 1});
  GameObject* puff = GameObject::Create("Puff");
  auto* system = puff->AddComponent<engine::ParticleSystem>();
  system->burstCount = 1;
  system->startSpeed = 0.0f;
  system->gravityModifier = 0.0f;
  system->startLifetime = 100.0f;
  system->startSize = system->endSize = 1.0f;
  system->startColor = system->endColor = Color(0.1f, 0.9f, 0.1f, 1.0f);
  struct Case {
    float z;
    bool hidden;
  };
  for (const Case c : {Case{3.0f, true}, Case{0.8f, false}}) {
    puff->transform()->SetPosition({0, 1.5f, c.z});
    system->Clear();
    system->Play();
    const Color seen = PixelAt(Frames(2), OnScreen(puff->transform()->position()));
    EXPECT_EQ(seen.r > seen.g, c.hidden) << "puff at z " << c.z;
  }
}

}  // namespace
}  // namespace platform::testing
