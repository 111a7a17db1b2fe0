// The first regular level of the real game scene, headless, with a scripted finger: the rider is
// steered into the left lane before the first pieces, then left alone. The lane holds, in order, a
// plus gate of 3, a row of 5 pieces and a barrier; the stack, the coins and the outcome are checked
// against that layout, hit by hit, down to the crash once the stack is spent.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/stack/MultiplyGate.h"
#include "game/stack/ObstacleHandler.h"
#include "game/stack/SqueezeObject.h"
#include "game/stack/StackManager.h"
#include "tests/support/ShippedGame.h"

namespace {

constexpr float kLeftLane = -2.2f;

class TrackEndToEnd : public game_testing::ShippedGameTest {
 protected:
  int hits = 0;

  void SetUp() override {
    StartAt(3);  // the first regular layout: no lesson freezes the game
    Boot();
    Frames(10);
    ASSERT_EQ(app::LastSceneLoadError(), "");
    ObstacleHandler::OnHitObstacle.Subscribe(this, &TrackEndToEnd::CountHit);
  }
  void TearDown() override {
    ObstacleHandler::OnHitObstacle.Unsubscribe(this, &TrackEndToEnd::CountHit);
    ShippedGameTest::TearDown();
  }
  void CountHit() { ++hits; }

  /// The level's pieces whose x is within a lane's width of `x`, in the order the rider meets them.
  template <class T>
  static std::vector<T*> InLane(float x) {
    std::vector<T*> found;
    for (T* piece : engine::World::Current()->FindObjectsOfType<T>())
      if (std::fabs(piece->transform()->position().x - x) < 1.0f) found.push_back(piece);
    return found;
  }
};

TEST_F(TrackEndToEnd, TheLeftLaneTakesTheGateAndThePiecesThenTheBarrierTakesThemBackAndCrashes) {
  // The layout as the test expects it: a plus gate of 3 and 5 pieces in the lane before its first
  // obstacle, a barrier.
  const std::vector<MultiplyGate*> gates = InLane<MultiplyGate>(kLeftLane);
  ASSERT_FALSE(gates.empty());
  MultiplyGate* gate = gates.front();
  ASSERT_EQ(gate->signum, Signum::Plus);
  ASSERT_EQ(gate->amount, 3);
  int pieces = 0;
  float barrierZ = 1e9f;
  for (const auto& o : world->objects())
    if (o && o->activeInHierarchy() && o->layer == app::kObstacleLayer &&
        std::fabs(o->transform()->position().x - kLeftLane) < 1.0f)
      barrierZ = std::min(barrierZ, o->transform()->position().z);
  for (SqueezeObject* piece : InLane<SqueezeObject>(kLeftLane)) {
    const float z = piece->transform()->position().z;
    pieces += z > gate->transform()->position().z && z < barrierZ;
  }
  ASSERT_EQ(pieces, 5);

  engine::GameObject* tap = app::FindObject("/UI/MainMenu/TapToPlay");
  input.SetPointerPosition(tap->GetComponent<engine::RectTransform>()->ScreenRect().center());
  input.PointerDown(0);
  Frames(1);
  ASSERT_FALSE(GameManager::Instance->gameOver);
  // Still holding: drag left. The stack is empty, so the rider steers without flying.
  for (int i = 0; i < 300 && Rider()->position().x > kLeftLane + 0.1f; ++i) {
    input.SetPointerPosition(input.state().mousePosition + engine::Vector2(-6, 0));
    Frames(1);
  }
  input.PointerUp(0);
  Frames(1);
  ASSERT_NEAR(Rider()->position().x, kLeftLane, 0.2f);
  StackManager* stack = StackManager::Instance.get();
  ASSERT_EQ(stack->currentStackAmount, 0);
  const int coins = GameManager::Instance->player->coins;

  // Up to the first hit: 3 from the gate, 5 slid in (one coin each), 1 taken by the barrier.
  for (int i = 0; i < 60 * 30 && hits == 0; ++i) Frames(1);
  ASSERT_EQ(hits, 1);
  EXPECT_EQ(stack->currentStackAmount, 3 + 5 - 1);
  EXPECT_EQ(GameManager::Instance->player->coins, coins + 5);
  EXPECT_FALSE(GameManager::Instance->gameOver) << "a hit with pieces left goes on";
  EXPECT_LT(Rider()->position().z, barrierZ);

  // Left alone, the rider rides into the barrier again after each stun: a piece a hit, then the
  // hit on the empty stack loses the level with a ragdoll and a loose bike.
  for (int i = 0; i < 60 * 60 && !GameManager::Instance->gameOver; ++i) Frames(1);
  ASSERT_TRUE(GameManager::Instance->gameOver);
  EXPECT_EQ(hits, 3 + 5 + 1);
  EXPECT_EQ(stack->currentStackAmount, 0);
  EXPECT_EQ(ActivateRagdoll::Instance->spawned().size(), 2u);
  Frames(30);
  EXPECT_TRUE(app::FindObject("/UI/Fail")->activeInHierarchy());
}

}  // namespace
