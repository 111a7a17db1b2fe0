/*
 * Puts a rider, a column top and a camera rig into a fresh world, lets the follow camera run, and
 * checks where chosen points land on a portrait screen. Build creates the objects inside one
 * batch, Settle ticks the world long enough for the rig to come to rest, and OnScreen projects a
 * point through the rig's child camera. Build has to run first, because it fills the pointers that
 * the tests and OnScreen read.
 */
#include "game/control/FollowCamera.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::Vector3;

// A rider at the origin riding along +z, a column in its front rack topped at `columnTop`,
// and the game's camera rig: the rig follows, its child camera looks.
class FollowCameraTest : public ::testing::Test {
 protected:
  static constexpr engine::Vector2 kPortrait{540, 960};
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  engine::Transform *rider = nullptr, *topper = nullptr;
  FollowCamera* follow = nullptr;
  engine::Camera* camera = nullptr;

  void Build(float columnTop) {
    engine::World::Batch batch(*world);
    rider = engine::GameObject::Create("Rider")->transform();
    topper = engine::GameObject::Create("Topper")->transform();
    topper->SetParent(rider, false);
    topper->SetLocalPosition({0, columnTop, 1});
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    follow = rig->AddComponent<FollowCamera>();
    follow->target = rider;
    follow->keepInView = topper;
    follow->offset = {0, 7.5f, -12.5f};
    follow->lookAhead = 6;
    follow->lookHeight = 0.5f;
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform()->SetParent(rig->transform(), false);
    camera = eye->AddComponent<engine::Camera>();
  }
  void Settle() {
    // 240 steps of 1/60 s give the rig four simulated seconds to move before anything is measured.
    for (int i = 0; i < 240; ++i) world->Tick(1.0f / 60.0f);
  }
  Vector3 OnScreen(Vector3 point) const { return camera->WorldToScreenPoint(point, kPortrait); }
};

TEST_F(FollowCameraTest, TheTrackAheadShowsOverAColumnOfAnyHeight) {
  for (float columnTop : {0.6f, 3.0f, 6.0f, 10.5f}) {
    SCOPED_TRACE(columnTop);
    Build(columnTop);
    Settle();
    const Vector3 top = OnScreen(topper->position());
    const Vector3 trackAhead = OnScreen({0, 0, follow->seeAhead});
    EXPECT_GT(trackAhead.y, top.y) << "the column hides the track " << follow->seeAhead << " ahead";
    for (Vector3 p : {top, trackAhead, OnScreen(rider->position())}) {
      // A point behind the camera has no meaningful screen place, so depth is checked along with
      // height.
      EXPECT_GT(p.z, 0.0f);
      EXPECT_GE(p.y, 0.0f);
      EXPECT_LE(p.y, kPortrait.y);
    }
    world.reset();  // the old world must end before the next one becomes current
    world = std::make_unique<engine::World>();
  }
}

TEST_F(FollowCameraTest, AShortColumnLeavesTheCameraAtItsOffsetAndAnEmptyRackLetsItComeDown) {
  Build(0.6f);
  Settle();
  EXPECT_NEAR(follow->transform()->position().y, 7.5f, 1e-4f);
  topper->SetLocalPosition({0, 10.5f, 1});
  Settle();
  EXPECT_GT(follow->transform()->position().y, 12.0f);
  // The column keeps its height of 10.5 and is only switched off, so the descent must come from
  // its inactive state.
  topper->gameObject()->SetActive(false);
  Settle();
  EXPECT_NEAR(follow->transform()->position().y, 7.5f, 0.01f);
}

}  // namespace
