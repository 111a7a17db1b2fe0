/*
 * Checks two helpers that change a character's height: one eases it to a set offset above the
 * ground, the other lifts it over low steps. Both find the ground by layer, so the boxes are put
 * on layer 9 and the helpers' masks select it. Neither character has a collider, and gravity does
 * not act on them, so a change in height comes from the helper under test.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/SlopeMovement.h"
#include "game/control/StairClimb.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

using CompanionsTest = WorldTest;

GameObject* Box(Vector3 at, Vector3 size, int layer) {
  GameObject* go = GameObject::Create("Box");
  go->layer = layer;
  go->transform()->SetPosition(at);
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

TEST_F(CompanionsTest, SlopeMovementFollowsTheGroundHeightSmoothly) {
  Box({0, 1.5f, 0}, {10, 1, 10}, 9);  // top at 2
  GameObject* walker = GameObject::Create("Walker");
  walker->transform()->SetPosition({0, 5, 0});
  auto* slope = walker->AddComponent<SlopeMovement>();
  slope->_groundChecker = walker->transform();
  slope->GroundDistance = 2.0f;  // a 10-unit ray
  slope->slopeSpeed = 6.0f;
  slope->groundOffset = 0.5f;
  slope->GroundLayer = LayerMask(1u << 9);
  Tick();
  // The target is the box top at 2 plus the offset of 0.5. One frame covers a tenth of the way
  // from 5, which gives 4.75.
  EXPECT_NEAR(walker->transform()->position().y, 5.0f + (2.5f - 5.0f) * 0.1f, 1e-3f);
  Tick(120);
  EXPECT_NEAR(walker->transform()->position().y, 2.5f, 1e-3f);
  slope->GroundLayer = LayerMask(1u << 3);  // no ground under it: it stays
  walker->transform()->SetPosition({0, 7, 0});
  Tick(10);
  EXPECT_EQ(walker->transform()->position().y, 7.0f);
}

TEST_F(CompanionsTest, StairClimbLiftsOverAStepButNotAWall) {
  struct Case {
    float obstacleHeight;
    bool lifted;
  } cases[] = {{0.3f, true}, {3.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obstacleHeight);
    // The front face is at z = 0.7, within the rays' reach of 1. The lower ray starts at y = 0.1
    // and meets both obstacles; the upper one starts at 0.8, so it passes over the step of 0.3 but
    // meets the wall.
    GameObject* step = Box({0, c.obstacleHeight / 2, 1.2f}, {4, c.obstacleHeight, 1}, 9);
    GameObject* climber = GameObject::Create("Climber");
    climber->transform()->SetPosition({0, 0.6f, 0});
    auto* body = climber->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = FreezeRotation;
    GameObject* lower = GameObject::Create("Lower");
    lower->transform()->SetParent(climber->transform(), false);
    lower->transform()->SetLocalPosition({0, -0.5f, 0});
    GameObject* upper = GameObject::Create("Upper");
    upper->transform()->SetParent(climber->transform(), false);
    upper->transform()->SetLocalPosition({0, 0.2f, 0});
    auto* climb = climber->AddComponent<StairClimb>();
    climb->groundLayer = LayerMask(1u << 9);
    climb->stepRayLower = lower;
    climb->stepRayUpper = upper;
    climb->maxDist = 1.0f;
    climb->stepHeight = 1.5f;
    world.Run(10, 0.02f);
    const float rise = climber->transform()->position().y - 0.6f;
    if (c.lifted) {
      // The lower ray clears the step once it has risen from 0.1 to 0.3, hence the 0.2.
      EXPECT_GT(rise, 0.2f);  // seen straight ahead and on both sides: up to 3 × 0.03 a step
    } else {
      EXPECT_NEAR(rise, 0.0f, 1e-4f);
    }
    // The next case builds in the same place, so the old obstacle must be gone at once or its rays
    // would meet both.
    Object::DestroyImmediate(step);
    Object::DestroyImmediate(climber);
  }
}

}  // namespace
}  // namespace engine::testing
