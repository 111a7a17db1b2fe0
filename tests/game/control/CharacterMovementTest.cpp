/*
 * Runs the rider through physics and checks its cruising, its flight on stacked pieces, the trail
 * it lays, the stun after an obstacle and the push it gets from ramps. Tests build the rider,
 * start play, then hold or lift the finger and advance the world. Flight uses up the stack, and
 * the trail being laid belongs to the movement until it is released, after which it stays in the
 * scene on its own. Tests that need an exact number of physics steps call Run with 0.02 seconds in
 * place of Tick.
 */
#include "game/control/CharacterMovement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "game/core/ObstacleHitEvent.h"
#include "tests/game/control/RiderFixture.h"

namespace game_testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

TEST_F(RiderTest, StandsOutsidePlayAndRidesAtCruiseSpeedOnceStarted) {
  BuildRider();
  Tick(30);
  EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
  Play();
  Tick(60);
  // The speed closes a tenth of the gap per step, so it nears 5 without jumping to it: after 44
  // steps the gap is 5 × 0.9^44, just under the tolerance of 0.05.
  EXPECT_NEAR(body->velocity().z, 5.0f, 0.05f);
  EXPECT_FALSE(movement->flying());

  // After the finish it stops at once and sinks until the ground holds it.
  game->LevelFinish(true);
  world->Run(1, 0.02f);
  EXPECT_EQ(body->velocity().z, 0.0f);
  EXPECT_LT(body->velocity().y, 0.01f);
}

TEST_F(RiderTest, ARiderFasterThanCruiseKeepsItsSpeed) {
  BuildRider();
  Play();
  body->SetVelocity({0, 0, 9});
  world->Run(5, 0.02f);
  EXPECT_NEAR(body->velocity().z, 9.0f, 0.01f);
  body->SetVelocity({0, 0, 2});
  world->Run(1, 0.02f);
  EXPECT_NEAR(body->velocity().z, 2.0f + (5.0f - 2.0f) * 0.1f, 0.01f);  // a tenth of the way per step
}

TEST_F(RiderTest, AFingerHeldOnAnEmptyStackNeitherFliesNorLaysATrail) {
  BuildRider();
  Play();
  Hold();
  Tick(60);
  EXPECT_FALSE(movement->flying());
  EXPECT_TRUE(Trails().empty());
  EXPECT_NEAR(rider->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->velocity().z, 5.0f, 0.05f);
}

TEST_F(RiderTest, OnePieceFliesForAboutStackDownTimeThenRidesOnWithTheTrailReleased) {
  BuildRider();
  stack->StackUp();
  Play();
  const float startY = rider->transform()->position().y;
  Hold();
  int flyingFrames = 0;
  float peak = startY;
  for (int frame = 0; frame < 90; ++frame) {
    Tick();
    flyingFrames += movement->flying();
    peak = std::max(peak, rider->transform()->position().y);
    if (frame == 10) {
      // The trail has to be checked in mid-flight, since by the end of the loop it is released and
      // trail() is null again.
      ASSERT_NE(movement->trail(), nullptr);
    }
  }
  EXPECT_EQ(stack->currentStackAmount, 0);
  // Half a second of flight; the press frame spends a little extra, so it ends a frame or two early.
  EXPECT_GE(flyingFrames, 26);
  EXPECT_LE(flyingFrames, 31);
  EXPECT_GT(peak - startY, 1.0f);
  EXPECT_EQ(movement->trail(), nullptr);
  ASSERT_EQ(Trails().size(), 1u);
  EXPECT_FALSE(Trails()[0]->creamPosition);
  EXPECT_GT(Trails()[0]->laidBones(), 0);
}

TEST_F(RiderTest, TheTrailsLastBoneStartsAFreshTrailWhileTheFingerIsHeld) {
  BuildRider(5);
  for (int i = 0; i < 10; ++i) stack->StackUp();
  Play();
  Hold();
  Cream* first = nullptr;
  // Runs until the movement drops the first trail it made, with 120 frames as the limit. Ten
  // pieces at about half a second each last far longer than that, so the trail ends because its
  // five bones are laid and not because the stack is empty.
  for (int frame = 0; frame < 120 && (!first || movement->trail() == first); ++frame) {
    Tick();
    if (!first) first = movement->trail();
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->laidBones(), 5);
  EXPECT_FALSE(first->creamPosition);
  // The frame that drops the full trail need not have a new one yet, so one more frame passes
  // before the next trail is checked.
  Tick();
  ASSERT_NE(movement->trail(), nullptr);
  EXPECT_NE(movement->trail(), first);
  EXPECT_TRUE(movement->trail()->creamPosition);
}

TEST_F(RiderTest, LiftingTheFingerReleasesTheTrailAndStopsTheFlight) {
  BuildRider();
  for (int i = 0; i < 10; ++i) stack->StackUp();
  Play();
  Hold();
  Tick(20);
  ASSERT_TRUE(movement->flying());
  Lift();
  Tick(2);
  EXPECT_FALSE(movement->flying());
  EXPECT_EQ(movement->trail(), nullptr);
  EXPECT_EQ(Trails().size(), 1u);
}

TEST_F(RiderTest, EachObstacleHitStunsForOneSecondFromItself) {
  BuildRider();
  Play();
  Hold();
  stack->StackUp();
  Tick(5);
  ObstacleHitEvent::OnHitObstacle.Raise();
  EXPECT_FALSE(movement->m_move);
  EXPECT_EQ(movement->trail(), nullptr);
  Tick(30);
  ObstacleHitEvent::OnHitObstacle.Raise();
  // This makes 59 frames since the first hit and 29 since the second. Two frames later the rider
  // moves again, although the second hit's own second has about half its time left: a later hit
  // does not extend a stun that is already running.
  Tick(29);
  EXPECT_FALSE(movement->m_move);
  Tick(2);
  EXPECT_TRUE(movement->m_move);  // the first hit's second is over
  ObstacleHitEvent::OnHitObstacle.Raise();
  GameManager::OnNextLevel.Raise();  // a new start cancels the stun at once
  EXPECT_TRUE(movement->m_move);
}

/// Two riders pitched alike and flying alike just above the ground: one sees it as a ramp, the
/// other does not. The difference of their velocities after one physics step is the ramp's doing.
class RampTest : public RiderTest {
 protected:
  CharacterMovement* twin = nullptr;
  engine::Rigidbody* twinBody = nullptr;

  // Both riders get the same ground reach and speed limit and no gravity, but the twin is given no
  // ramp layer, so the ground below it does not count as a ramp. The reach of 5 must stay above
  // the 2 units at which StepAt places them.
  void BuildPair() {
    BuildRider(5, [&] {
      movement->rampLayer = engine::LayerMask(1u << kGroundLayer);
      movement->groundDistance = 5.0f;
      movement->slopeAcceleration = 2.0f;
      movement->maxVelocity = 20.0f;
      body->useGravity = false;
      engine::GameObject* other = engine::GameObject::Create("Twin");
      other->layer = kRiderLayer;
      other->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.0f, 1.6f};
      twinBody = other->AddComponent<engine::Rigidbody>();
      twinBody->constraints = engine::FreezeRotation;
      twinBody->useGravity = false;
      twin = other->AddComponent<CharacterMovement>();
      twin->groundChecker = other->transform();
      twin->groundDistance = 5.0f;
      twin->maxVelocity = 20.0f;
    });
    Play();
  }

  /// Places both riders 2 units above the ground at the pitch, moving along their nose.
  std::pair<Vector3, Vector3> StepAt(float pitch, float speed) {
    const Quaternion nose = Quaternion::Euler({pitch, 0, 0});
    const Vector3 v = nose * Vector3::forward() * speed;
    // Position, rotation and velocity are all set anew, so no case inherits anything from the one
    // before. The 8 units between the riders keep them from touching.
    rider->transform()->SetPositionAndRotation({-4, 2, 20}, nose);
    twin->transform()->SetPositionAndRotation({4, 2, 20}, nose);
    body->SetVelocity(v);
    twinBody->SetVelocity(v);
    world->Run(1, 0.02f);
    return {body->velocity(), twinBody->velocity()};
  }
};

TEST_F(RampTest, PitchDecidesBetweenNothingAPushAndAPushWithABoost) {
  BuildPair();
  struct Case {
    float pitch;
    bool push;
    bool boost;
  } cases[] = {{3, false, false}, {10, true, false}, {30, true, true}, {350, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    auto [onRamp, control] = StepAt(c.pitch, 8.0f);
    const Vector3 up = rider->transform()->up();
    Vector3 expected = Vector3::zero();
    if (c.push) expected = expected - up;
    // The boost adds slopeAcceleration, 2, along the velocity as it stands after the first push,
    // then pushes down once more. The twin's velocity stands in for the rider's own without the
    // ramp. At pitch 10 there is the push alone, so the expected y is -cos 10°, about -0.985.
    if (c.boost) expected = expected + (control - up).normalized() * 2.0f - up;
    const Vector3 diff = onRamp - control;
    EXPECT_NEAR(diff.x, expected.x, 0.02f);
    EXPECT_NEAR(diff.y, expected.y, 0.02f);
    EXPECT_NEAR(diff.z, expected.z, 0.02f);
    // Holds for the pitches without a push too: the flag tells that the ramp is in reach, not that
    // it acted.
    EXPECT_TRUE(movement->mGrounded);
    EXPECT_FALSE(twin->mGrounded);
  }
}

TEST_F(RampTest, AtOrAboveMaxVelocityTheRampIsLeftAlone) {
  BuildPair();
  // The speed equals maxVelocity exactly, so the limit itself already counts as too fast, and then
  // even mGrounded stays false.
  auto [onRamp, control] = StepAt(30, 20.0f);
  EXPECT_FALSE(movement->mGrounded);
  EXPECT_NEAR((onRamp - control).magnitude(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace game_testing
