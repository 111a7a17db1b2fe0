#include "game/control/PipeRider.h"

#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/control/PipeSurface.h"
#include "game/control/PipeZone.h"
#include "tests/game/control/RiderFixture.h"

namespace game_testing {
namespace {

using engine::Vector3;

constexpr int kPipeLayer = 14;

// A rider with both steering controllers riding into a 20-unit pipe section that starts 4 units
// ahead of it, on the long ground slab of the rider fixture.
class PipeRiderTest : public RiderTest {
 protected:
  PipeRider* pipe = nullptr;
  LeftRightCharacter* swipe = nullptr;
  LeftRightCharacter* slide = nullptr;
  PipeSurface* surface = nullptr;

  void Build() {
    BuildRider(5, [&] {
      engine::GameObject* section = engine::GameObject::Create("Pipe");
      section->layer = kPipeLayer;
      section->transform()->SetPosition({0, 0.01f, 4});
      section->AddComponent<engine::MeshCollider>();
      surface = section->AddComponent<PipeSurface>();
      surface->length = 20;
      engine::GameObject* zone = engine::GameObject::Create("Zone");
      zone->transform()->SetParent(section->transform(), false);
      surface->zone = zone->AddComponent<engine::BoxCollider>();
      zone->AddComponent<PipeZone>();

      for (Movement mode : {Movement::TranslateSwipe, Movement::SlidePipe}) {
        LeftRightCharacter* steer = rider->AddComponent<LeftRightCharacter>();
        steer->currentMovement = mode;
        steer->xConstraint = 1.5f;
        steer->force = 0.05f;
        steer->dampingForce = 1.0f;
        steer->pipeLayer = engine::LayerMask(1u << kPipeLayer);
        steer->offset = {0, 0.5f, 0};
        (mode == Movement::SlidePipe ? slide : swipe) = steer;
      }
      // After the controllers: it switches them after their frame, just before their clamps.
      pipe = rider->AddComponent<PipeRider>();
      pipe->movement = movement;
    });
  }
  void RideUntilZ(float z) {
    for (int i = 0; i < 600 && rider->transform()->position().z < z; ++i) Tick();
  }
};

TEST_F(PipeRiderTest, TheTroughIsFlatAtItsEndsAndFullInTheMiddle) {
  Build();
  struct Case {
    float x, z, surfaceY;
  } cases[] = {
      {0, 14, 0.01f},                                // the lowest line, level with the track
      {3, 14, 0.01f + 4 - std::sqrt(16.0f - 9.0f)},  // up the full wall
      {3, 4.001f, 0.01f},                            // the entry lies flat on the track
      {3, 23.999f, 0.01f},                           // and so does the exit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({c.x, 10, c.z}, Vector3::down(), hit, 20, engine::LayerMask(1u << kPipeLayer)));
    EXPECT_NEAR(hit.point.y, c.surfaceY, 0.05f);
    EXPECT_GT(hit.normal.y, 0.5f);  // the inside faces up
  }
}

TEST_F(PipeRiderTest, SlidesOnlyInsideThePipeAndNeverWhileFlying) {
  Build();
  Play();
  EXPECT_TRUE(swipe->enabled());
  EXPECT_FALSE(slide->enabled());
  rider->transform()->SetPosition({1, 0.5f, 0});  // off the centre line, as a player rides in
  float before = 1;
  for (int i = 0; i < 300 && !pipe->sliding(); ++i) {
    before = rider->transform()->position().x;
    Tick();
  }
  ASSERT_TRUE(pipe->sliding());
  EXPECT_FALSE(swipe->enabled());
  EXPECT_NEAR(rider->transform()->position().x, before, 0.1f);  // switching on the slide kept its place
  RideUntilZ(10);

  // Holding with pieces flies: the swipe takes over so that the seat does not pin the rider down.
  for (int i = 0; i < 3; ++i) stack->StackUp();
  Hold();
  Tick(20);
  EXPECT_FALSE(pipe->sliding());
  EXPECT_TRUE(swipe->enabled());
  const float flown = rider->transform()->position().y;
  EXPECT_GT(flown, 1.0f);
  Lift();
  // Back down on the surface, it slides again.
  for (int i = 0; i < 120 && !pipe->sliding(); ++i) Tick();
  EXPECT_TRUE(pipe->sliding());
  EXPECT_LT(rider->transform()->position().y, flown);

  RideUntilZ(26);
  Tick(2);
  EXPECT_FALSE(pipe->sliding());
  EXPECT_TRUE(swipe->enabled());
}

TEST_F(PipeRiderTest, EveryLevelStartsOnTheSwipeAtTheStartingPlace) {
  Build();
  Play();
  RideUntilZ(12);
  ASSERT_TRUE(pipe->sliding());
  GameManager::OnPrepareLevel.Raise();
  EXPECT_FALSE(pipe->sliding());
  EXPECT_TRUE(swipe->enabled());
  EXPECT_EQ(rider->transform()->position(), Vector3(0, 0.5f, 0));
  Tick(5);  // the menu's rider stands where it was put, on the track
  EXPECT_FALSE(pipe->sliding());
}

}  // namespace
}  // namespace game_testing
