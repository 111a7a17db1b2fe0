/*
 * Checks how a Camera is found by tag and how it maps between screen and world points. A scripted
 * input source supplies the screen size, and the fixture ticks once before it creates a tilted,
 * off-centre camera, so the mappings are tried with a real position and rotation.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class CameraTest : public testing::WorldTest {
 protected:
  ScriptedInput script;
  Camera* camera = nullptr;

  void SetUp() override {
    world.System<InputSystem>().SetSource(&script);
    script.SetScreenSize(800, 400);
    Tick();
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({1, 2, -10});
    go->transform()->SetEulerAngles({20, 30, 0});
    camera = go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  // An enabled but untagged camera: it must not be returned, not even when the tagged one is
  // switched off and main() has nothing left to give.
  GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TheScreenCentreLooksAlongForward) {
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  Ray ray = camera->ScreenPointToRay({400, 200, 0});
  EXPECT_EQ(ray.direction, camera->transform()->forward());
  // The ray starts on the near plane and not at the camera's own position.
  EXPECT_EQ(ray.origin, camera->transform()->position() + camera->transform()->forward() * camera->nearClipPlane);
}

TEST_F(CameraTest, WorldToScreenAndBackMeetOnTheSamePoint) {
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, -1, 5), Vector3(-4, 6, 20)}) {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y << ", " << p.z);
    Vector3 screen = camera->WorldToScreenPoint(p);
    EXPECT_GT(screen.z, 0.0f);
    // The z from WorldToScreenPoint carries the depth, so it must be handed back unchanged to
    // reach the same point.
    EXPECT_LT(Vector3::Distance(camera->ScreenToWorldPoint(screen), p), 1e-3f);
    Ray ray = camera->ScreenPointToRay(screen);
    Vector3 toPoint = (p - ray.origin).normalized();
    // For unit vectors a dot product above 0.99999 means they differ by less than about 0.26
    // degrees.
    EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.99999f);
  }
}

}  // namespace
}  // namespace engine
