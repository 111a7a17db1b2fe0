/*
 * Tests the column of pieces a rider carries: its pool of thirty, growth beyond that, removal from
 * the top, gradual spending in flight and the magnet pull that adds a piece. Each test calls
 * BuildStack before it uses the stack, which also clears the recorded hide order after the first
 * frame. Flight is driven by calling CharacterMovesUp directly, with the clock's fixed-step flag
 * set around the calls.
 */
#include "game/stack/StackManager.h"

#include <gtest/gtest.h>

#include "engine/render/MagnetDeformer.h"
#include "engine/runtime/Time.h"
#include "tests/game/stack/StackFixture.h"

namespace game_testing {
namespace {

using engine::Vector3;

TEST_F(StackTest, StartsWithAnEmptyPoolOfThirtyAndTheTopperAtRest) {
  BuildStack();
  ASSERT_EQ(stack->stack.size(), 30u);
  EXPECT_EQ(stack->currentStackAmount, 0);
  EXPECT_EQ(Shown(), 0);
  // Hidden pieces already stand at their final height, 0.25 apart, so the last one is at 7.25.
  EXPECT_EQ(stack->stack[29]->localPosition(), Vector3(0, 0.25f * 29, 0));
  EXPECT_EQ(topper->localPosition(), Vector3::zero());
  // An empty stack gives its own transform as the last position, which the magnet pull uses as its
  // aim.
  EXPECT_EQ(stack->lastPos(), stack->transform());
}

TEST_F(StackTest, GrowsPastThePoolAtTheNextHeightAndKeepsTheTopperOnTop) {
  BuildStack();
  // One more than the pool holds. The extra piece has index 30 and height 30 × 0.25 = 7.5, and the
  // topper sits 0.35 above it.
  for (int i = 0; i < 31; ++i) stack->StackUp();
  ASSERT_EQ(stack->stack.size(), 31u);
  EXPECT_EQ(stack->currentStackAmount, 31);
  EXPECT_EQ(Shown(), 31);
  EXPECT_NEAR(stack->stack[30]->localPosition().y, 7.5f, 1e-5f);
  EXPECT_NEAR(topper->localPosition().y, 7.5f + 0.35f, 1e-5f);
  EXPECT_EQ(stack->lastPos(), stack->stack[30].get());
}

TEST_F(StackTest, StackDownHidesTheTopUntilEmptyThenRefuses) {
  BuildStack();
  stack->StackUp();
  stack->StackUp();
  EXPECT_TRUE(stack->StackDown());
  // The remaining piece is at height 0, which leaves only the topper's offset of 0.35. Once the
  // stack is empty the offset goes too.
  EXPECT_NEAR(topper->localPosition().y, 0.35f, 1e-6f);
  EXPECT_TRUE(stack->StackDown());
  EXPECT_EQ(topper->localPosition(), Vector3::zero());
  EXPECT_FALSE(stack->StackDown());
  EXPECT_EQ(stack->currentStackAmount, 0);
  // The recorder works out the index from the height: the piece at 0.25 gives 0.25 / 0.25 + 0.5 =
  // 1.5, cut to 1.
  EXPECT_EQ(hidden, (std::vector<int>{1, 0}));
}

TEST_F(StackTest, PreparingALevelHidesEveryPieceFromTheTopDown) {
  BuildStack();
  for (int i = 0; i < 5; ++i) stack->StackUp();
  GameManager::OnPrepareLevel.Raise();
  EXPECT_EQ(hidden, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(stack->currentStackAmount, 0);
  EXPECT_EQ(stack->transform()->localPosition(), Vector3(0, 2, 0));
}

TEST_F(StackTest, TheSKeyAddsAPieceInEveryState) {
  BuildStack();
  ASSERT_TRUE(game->gameOver);
  input.SetKey(engine::KeyCode::S, true);
  Tick(3);  // held: one piece, on the frame it went down
  input.SetKey(engine::KeyCode::S, false);
  Tick();
  EXPECT_EQ(stack->currentStackAmount, 1);
}

TEST_F(StackTest, FlightSpendsOnePiecePerStackDownTimeOfPhysicsSteps) {
  BuildStack();
  for (int i = 0; i < 3; ++i) stack->StackUp();
  // Called as the rider's physics step calls it: with the fixed step as the elapsed time.
  engine::Time::clock().inFixedStep = true;
  std::vector<int> stepsPerPiece;
  int steps = 0;
  float lowest = 2.0f;
  // The limit of 500 steps ends the loop if a piece is never spent.
  while (stack->currentStackAmount > 0 && steps < 500) {
    const int before = stack->currentStackAmount;
    EXPECT_TRUE(stack->CharacterMovesUp());
    ++steps;
    // Removing a piece puts the column back at rest within the same call, so the deepest point
    // seen may be one step short: 24 × 0.02 / 0.5 × 0.25 = 0.24 instead of 0.25. The tolerance of
    // 0.02 below allows for this.
    lowest = std::min(lowest, stack->transform()->localPosition().y);
    if (stack->currentStackAmount < before) {
      stepsPerPiece.push_back(steps);
      steps = 0;
      EXPECT_EQ(stack->transform()->localPosition(), Vector3(0, 2, 0));  // back at rest
    }
  }
  EXPECT_FALSE(stack->CharacterMovesUp());
  // Put back before the ASSERT, which would leave the test at once on failure.
  engine::Time::clock().inFixedStep = false;
  ASSERT_EQ(stepsPerPiece.size(), 3u);
  for (int n : stepsPerPiece) EXPECT_TRUE(n == 25 || n == 26) << n;  // 0.5 s / 0.02 s, give or take rounding
  EXPECT_NEAR(lowest, 2.0f - 0.25f, 0.02f);  // sank by one spacing before each removal
}

TEST_F(StackTest, AHalfSpentPieceStaysSunkUntilFlightGoesOn) {
  BuildStack();
  stack->StackUp();
  engine::Time::clock().inFixedStep = true;
  // Ten steps of 0.02 s are 0.2 s of the 0.5 s a piece lasts, so t is 0.4 and the column has sunk
  // by 0.4 × 0.25 = 0.1.
  for (int i = 0; i < 10; ++i) stack->CharacterMovesUp();
  engine::Time::clock().inFixedStep = false;
  EXPECT_NEAR(stack->t, 0.4f, 1e-5f);
  EXPECT_NEAR(stack->transform()->localPosition().y, 2.0f - 0.1f, 1e-5f);
  GameManager::OnPrepareLevel.Raise();
  EXPECT_EQ(stack->transform()->localPosition(), Vector3(0, 2, 0));
  EXPECT_NEAR(stack->t, 0.4f, 1e-5f);  // a new level does not reset the progress
}

TEST_F(StackTest, MagnetPullAimsAtTheTopAndEndsInANewPiece) {
  engine::MagnetDeformer* magnet = nullptr;
  engine::GameObject* collected = nullptr;
  BuildStack([&] {
    collected = engine::GameObject::Create("Collected");
    magnet = collected->AddComponent<engine::MagnetDeformer>();
    collected->SetActive(false);
  });
  stack->MoveMagnet(magnet, collected->transform());
  EXPECT_EQ(magnet->center.get(), stack->transform());  // empty stack: the manager itself
  EXPECT_TRUE(magnet->update);
  EXPECT_TRUE(collected->activeSelf());
  // Ten frames are about 0.17 s, so the pull is still running and no piece has been added.
  Tick(10);
  EXPECT_GT(magnet->strength, 0.0f);
  EXPECT_EQ(stack->currentStackAmount, 0);
  Tick(10);  // past a quarter of a second
  EXPECT_EQ(stack->currentStackAmount, 1);
  EXPECT_FALSE(collected->activeSelf());
  EXPECT_FALSE(magnet->update);
  EXPECT_EQ(magnet->strength, 0.0f);

  collected->SetActive(false);
  // With one piece in the stack, the pull aims at that piece and no longer at the manager.
  stack->MoveMagnet(magnet, collected->transform());
  EXPECT_EQ(magnet->center.get(), stack->stack[0].get());
}

}  // namespace
}  // namespace game_testing
