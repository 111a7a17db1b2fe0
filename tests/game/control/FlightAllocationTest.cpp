// Counts the heap allocations of flights on the real game scene: each hold makes a fresh copy of
// the trail with its jointed bodies, each release lets one fall and removes it two seconds later.
// Once the first few trails have come and gone, none of that may reach the heap. A program of its
// own, so the replaced operator new touches no other test.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/control/CharacterMovement.h"
#include "game/core/GameManager.h"
#include "game/stack/StackManager.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/ShippedGame.h"

namespace game_testing {
namespace {

class FlightAllocation : public ShippedGameTest {
 protected:
  CharacterMovement* rider = nullptr;
  int trailsMade = 0;

  /// Holds for `holdFrames`, noting every new trail, then lets go for `liftFrames`; then puts the
  /// rider back at the start, so every flight takes off over the same stretch of track.
  void Flight(int holdFrames, int liftFrames) {
    input.PointerDown(0);
    const Cream* last = nullptr;
    for (int i = 0; i < holdFrames; ++i) {
      Frames(1);
      if (rider->trail() && rider->trail() != last) ++trailsMade;
      last = rider->trail();
    }
    input.PointerUp(0);
    Frames(liftFrames);
    Rider()->SetPosition({0, 0.5f, 10});
    Frames(1);
  }
};

TEST_F(FlightAllocation, HoldAndReleaseCyclesAllocateNothingOnceWarm) {
  StartAt(3, true);  // the first regular level
  Boot();
  Frames(10);
  rider = Rider()->GetComponent<CharacterMovement>();
  StackManager* stack = StackManager::Instance.get();
  for (int i = 0; i < 30; ++i) stack->StackUp();
  stack->stackDownTime = 1.0f;  // pieces are spent, yet some are left at the end
  GameManager::Instance->StartGame();
  input.SetPointerPosition({540, 900});
  Frames(1);

  // Holds long enough for a trail to lay its last bone and the next to start under the same hold;
  // pauses long enough for every released trail to be removed, so that each flight starts from the
  // same storage and the first two fill it.
  constexpr int kHold = 180, kLift = 130;
  for (int i = 0; i < 2; ++i) Flight(kHold, kLift);
  const int warmTrails = trailsMade;
  const int piecesBefore = stack->currentStackAmount;
  const long before = engine::testing::AllocationsOnThisThread();
  for (int i = 0; i < 5; ++i) Flight(kHold, kLift);
  const long allocations = engine::testing::AllocationsOnThisThread() - before;

  EXPECT_EQ(allocations, 0) << "allocations in five flights after warm-up";
  EXPECT_GE(trailsMade - warmTrails, 10) << "each flight made a trail and completed one";
  EXPECT_LT(stack->currentStackAmount, piecesBefore);
  EXPECT_GT(stack->currentStackAmount, 0);
  EXPECT_FALSE(GameManager::Instance->gameOver);
}


// Taps faster than released trails fall away: each tap lays a trail, and the oldest still lying
// goes early once six lie at once, so a session of frantic taps never makes room for more than
// the level was prepared with.
TEST_F(FlightAllocation, FranticTapsKeepSixTrailsAtMostAndAllocateNothing) {
  StartAt(3, true);
  Boot();
  Frames(10);
  rider = Rider()->GetComponent<CharacterMovement>();
  StackManager* stack = StackManager::Instance.get();
  for (int i = 0; i < 30; ++i) stack->StackUp();
  stack->stackDownTime = 10.0f;  // taps this short spend next to nothing
  GameManager::Instance->StartGame();
  input.SetPointerPosition({540, 900});
  Frames(1);

  auto trailsLying = [&] {
    int n = 0;
    for (const auto& go : world->objects()) n += go && !go->isDestroyed() && go->name == "Trail(Clone)";
    return n;
  };
  int most = 0;
  auto taps = [&](int count) {
    for (int i = 0; i < count; ++i) {
      input.PointerDown(0);
      Frames(6);
      input.PointerUp(0);
      Frames(4);
      most = std::max(most, trailsLying());
      Rider()->SetPosition({0, 0.5f, 10});
    }
  };
  taps(12);  // ten frames a tap: twelve trails laid within two seconds
  const long before = engine::testing::AllocationsOnThisThread();
  taps(24);
  EXPECT_EQ(engine::testing::AllocationsOnThisThread() - before, 0) << "allocations in 24 taps after warm-up";
  EXPECT_EQ(most, 6) << "six trails lie at once, never more";
  EXPECT_FALSE(GameManager::Instance->gameOver);
}

}  // namespace
}  // namespace game_testing
