#include "game/control/LeftRightCharacter.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"
#include "tests/game/stack/StackFixture.h"

namespace game_testing {
namespace {

using engine::Vector3;

class SteeringTest : public StackTest {
 protected:
  LeftRightCharacter* steer = nullptr;

  void Build(Movement mode, const std::function<void()>& more = {}) {
    BuildScene([&] {
      world->System<engine::InputSystem>().SetSource(&input);
      engine::GameObject* rider = engine::GameObject::Create("Rider");
      rider->transform()->SetPosition({0, 0.5f, 0});
      steer = rider->AddComponent<LeftRightCharacter>();
      steer->currentMovement = mode;
      steer->force = 0.05f;
      steer->xConstraint = 3.0f;
      steer->dampingForce = 1.0f;
      if (more) more();
    });
    Tick();
  }
  /// The finger moves `dx` pixels in each of `frames` frames.
  void Drag(float dx, int frames) {
    input.TouchDown(1, {500, 500});
    Tick();
    for (int i = 0; i < frames; ++i) {
      input.MoveTouch(1, {500 + dx * static_cast<float>(i + 1), 500});
      Tick();
    }
  }
  float X() const { return steer->transform()->localPosition().x; }
};

TEST_F(SteeringTest, TranslateSwipeMovesByFingerPixelsTimesForceTimesFrameTime) {
  Build(Movement::TranslateSwipe);
  Drag(20, 1);
  EXPECT_NEAR(X(), 20 * 0.05f / 60.0f, 1e-6f);
  Tick(5);  // held still
  EXPECT_NEAR(X(), 20 * 0.05f / 60.0f, 1e-6f);
  input.TouchUp(1);
  Tick(5);
  EXPECT_NEAR(X(), 20 * 0.05f / 60.0f, 1e-6f);
}

TEST_F(SteeringTest, EndsEveryFrameInsideTheBand) {
  struct Case {
    Movement mode;
    float dx;
    float edge;
  } cases[] = {{Movement::TranslateSwipe, 4000, 3}, {Movement::TranslateSwipe, -4000, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Restart();
    Build(c.mode);
    Drag(c.dx, 3);
    EXPECT_EQ(X(), c.edge);
    EXPECT_EQ(steer->bandHalfWidth(), 3.0f);
  }
}

TEST_F(SteeringTest, SlidePipeWithoutAPipeOnlyWindsUpTheSidewaysSpeed) {
  Build(Movement::SlidePipe);
  Drag(100, 1);  // 100 px × 0.05 = 5 units per second, less a twentieth of decay
  EXPECT_NEAR(steer->sidewaysSpeed(), 5.0f * (1.0f - 3.0f / 60.0f), 1e-4f);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(steer->bandHalfWidth(), 16.0f);
  input.TouchUp(1);
  Tick(60);
  EXPECT_LT(steer->sidewaysSpeed(), 1.0f);  // it decays on its own
  Drag(100000, 1);
  EXPECT_NEAR(steer->sidewaysSpeed(), 100.0f * (1.0f - 3.0f / 60.0f), 1e-3f);  // capped before the decay
}

TEST_F(SteeringTest, SlidePipeSeatsTheRiderOnThePipeAndTheWallPullsItBack) {
  Build(Movement::SlidePipe, [&] {
    // A wall whose surface faces world right: the rider leans on it.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->layer = 13;
    wall->transform()->SetPosition({-3, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {1, 40, 40};
    steer->pipeLayer = engine::LayerMask(1u << 13);
    steer->offset = {0, 0.5f, 0};
  });
  // Placed after the menu's level preparation, which would put it back.
  steer->transform()->SetPosition({-1, 0.5f, 0});
  steer->transform()->SetRotation(engine::Quaternion::Euler({0, 0, -90}));  // up is world right
  const float before = steer->sidewaysSpeed();
  Tick();
  EXPECT_NEAR(steer->transform()->position().x, -2.5f + 0.5f, 0.05f);  // on the surface, offset along up
  // Each frame: +2 × dampingForce × force, less the decay.
  EXPECT_GT(steer->sidewaysSpeed(), before);
}

TEST_F(SteeringTest, EveryLevelReturnsTheRiderToTheFirstRecordedPlace) {
  Build(Movement::TranslateSwipe);
  GameManager::OnPrepareLevel.Raise();  // already raised by the menu; records nothing new
  steer->transform()->SetPosition({2, 4, 30});
  steer->transform()->SetRotation(engine::Quaternion::Euler({20, 0, 0}));
  GameManager::OnPrepareLevel.Raise();
  EXPECT_EQ(steer->transform()->position(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(steer->transform()->rotation(), engine::Quaternion::identity());
}

}  // namespace
}  // namespace game_testing
