/*
 * Tests what a rider's stack gains or loses at number gates and obstacles, and when a crash ends
 * the level. Gates are entered by calling OnTriggerEnter or by moving the rider's body through
 * them, while collisions are put together in Collide and passed straight to the handler. The
 * handler's static hit event feeds a counter; the other results are read from the stack, the
 * recorded level events and the objects a crash spawns. Tests that expect an effect start the game
 * first, because collisions are expected to do nothing while gameOver is set.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/fx/ParticlePool.h"
#include "game/stack/MultiplyGate.h"
#include "game/stack/ObstacleHandler.h"
#include "tests/game/stack/StackFixture.h"

namespace game_testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Layers are plain indices, while the handler and gate fields are bit masks built as 1u << index.
// The three must stay different from each other and below 32 for the shift to be defined.
constexpr int kRiderLayer = 8;
constexpr int kObstacleLayer = 9;
constexpr int kFailLayer = 10;

/// A rider with a stack, an obstacle handler, a figure and a bike; a crash spawner with
/// one-object templates; a hit-effect pool; obstacles on the obstacle layer, the fail layer or both.
class GatesAndObstaclesTest : public StackTest {
 protected:
  GameObject* rider = nullptr;
  ObstacleHandler* handler = nullptr;
  ActivateRagdoll* crashes = nullptr;
  ParticlePool* effects = nullptr;
  int hits = 0;

  void SetUp() override {
    // The lambda runs after the stack exists and before the first frame, so the handler can be
    // given the stack and is fully wired when the world first ticks.
    BuildStack([&] {
      rider = GameObject::Create("Rider");
      rider->layer = kRiderLayer;
      rider->AddComponent<engine::BoxCollider>();
      auto* body = rider->AddComponent<engine::Rigidbody>();
      body->useGravity = false;
      handler = rider->AddComponent<ObstacleHandler>();
      handler->obstacleLayer = 1u << kObstacleLayer;
      handler->failLayer = 1u << kFailLayer;
      handler->hitForce = {0, 2, -6};
      handler->stackManager = stack;
      handler->character = Child(rider, "Figure")->transform();
      handler->bike = Child(rider, "Bike")->transform();
      stack->transform()->SetParent(rider->transform(), false);
      crashes = GameObject::Create("Crashes")->AddComponent<ActivateRagdoll>();
      crashes->ragdoll = Template("Ragdoll");
      crashes->bike = Template("LooseBike");
      GameObject* hit = Template("Hit");
      hit->SetActive(true);
      hit->AddComponent<engine::ParticleSystem>();
      hit->SetActive(false);
      effects = GameObject::Create("Effects")->AddComponent<ParticlePool>();
      effects->obstaParticle = hit->GetComponent<engine::ParticleSystem>();
    });
    ObstacleHandler::OnHitObstacle.Subscribe(this, &GatesAndObstaclesTest::CountHit);
  }
  void TearDown() override {
    // The event is static and outlives the fixture object, which is new for each test, so the
    // subscription has to end here, before the base class destroys the world.
    ObstacleHandler::OnHitObstacle.Unsubscribe(this, &GatesAndObstaclesTest::CountHit);
    StackTest::TearDown();
  }
  void CountHit() { ++hits; }

  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
  }
  static GameObject* Template(const char* name) {
    GameObject* t = GameObject::Create(name);
    t->SetActive(false);
    return t;
  }
  // Bypasses physics: the handler has reacted by the time this returns, and no Tick is needed
  // before checking. Only the collider, object and transform of the collision are filled in.
  void Collide(int layer) {
    GameObject* other = GameObject::Create("Thing");
    other->layer = layer;
    engine::Collision collision;
    collision.collider = other->AddComponent<engine::BoxCollider>();
    collision.gameObject = other;
    collision.transform = other->transform();
    handler->OnCollisionEnter(collision);
  }
  // Builds a gate whose caption and sprites can be checked at once, without a Tick. Awake has to
  // stay the last step before the return, after amount, signum and the child objects are set.
  MultiplyGate* Gate(Signum signum, int amount) {
    GameObject* g = GameObject::Create("Gate");
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    GameObject* plus = Child(g, "Plus");
    GameObject* minus = Child(g, "Minus");
    auto* label = Child(g, "Label")->AddComponent<engine::TextMesh>();
    auto* gate = g->AddComponent<MultiplyGate>();
    gate->plusSprite = plus;
    gate->minusSprite = minus;
    gate->text = label;
    gate->amount = amount;
    gate->signum = signum;
    gate->playerLayer = 1u << kRiderLayer;
    gate->Awake();  // the scene file sets the fields before creation; here they come after it
    return gate;
  }
  void Pieces(int n) {
    for (int i = 0; i < n; ++i) stack->StackUp();
  }
  engine::Collider* riderCollider() const { return rider->GetComponent<engine::BoxCollider>(); }
};

TEST_F(GatesAndObstaclesTest, GatesChangeTheStackOnceAndNeverLoseTheLevel) {
  // Taking 3 from a stack of 2 stops at 0 and does not end the level, and an amount of 0 keeps the
  // count while the caption still shows its sign.
  struct Case {
    Signum signum;
    int amount;
    int before;
    int after;
    const char* caption;
  } cases[] = {{Signum::Plus, 3, 2, 5, "+3"}, {Signum::Minus, 3, 2, 0, "-3"}, {Signum::Minus, 0, 2, 2, "-0"},
               {Signum::Plus, 0, 1, 1, "+0"}};
  game->StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Empties the stack left by the previous case, so that the pieces added next give exactly the
    // count in before.
    GameManager::OnPrepareLevel.Raise();
    Pieces(c.before);
    MultiplyGate* gate = Gate(c.signum, c.amount);
    EXPECT_EQ(gate->text->text, c.caption);
    EXPECT_EQ(gate->plusSprite->activeSelf(), c.signum == Signum::Plus);
    EXPECT_EQ(gate->minusSprite->activeSelf(), c.signum != Signum::Plus);
    gate->OnTriggerEnter(riderCollider());
    EXPECT_EQ(stack->currentStackAmount, c.after);
    EXPECT_FALSE(gate->GetComponent<engine::BoxCollider>()->enabled()) << "a passed gate cannot trigger again";
    EXPECT_FALSE(game->gameOver);
  }
  EXPECT_EQ(events->Count("OnLevelEnd"), 0);
}

TEST_F(GatesAndObstaclesTest, AGateOnlyCountsTheRiderAndWorksOncePassedThroughPhysics) {
  game->StartGame();
  Pieces(2);
  MultiplyGate* gate = Gate(Signum::Plus, 3);
  gate->transform()->SetPosition({0, 0, 3});
  auto* body = rider->GetComponent<engine::Rigidbody>();
  // Kinematic, so the body goes where MovePosition sends it and is not pushed about by forces.
  body->isKinematic = true;
  // Sixty-one steps of 0.1 take the rider from z 0 to z 6, past the gate at z 3. The stack must
  // end at 2 + 3 = 5; a gate counted twice would give 8.
  for (int step = 0; step <= 60; ++step) {
    body->MovePosition({0, 0, 0.1f * static_cast<float>(step)});  // through the gate and past it
    Tick();
  }
  EXPECT_EQ(stack->currentStackAmount, 5);
}

TEST_F(GatesAndObstaclesTest, AHitCostsAPieceAndAHitOnAnEmptyStackCrashesWithTwoObjects) {
  game->StartGame();
  Tick();
  Pieces(1);
  // Read before the hit, so the check below is on the increase and does not depend on earlier
  // haptics.
  const int rigid = world->System<engine::HapticsSystem>().PlayCount(engine::HapticPreset::RigidImpact);
  // Saved now because losing the only piece drops the topper back to its rest position, and the
  // effect is expected where the topper was before that.
  const Vector3 top = topper->position();
  Collide(kObstacleLayer);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(stack->currentStackAmount, 0);
  EXPECT_FALSE(game->gameOver) << "the level goes on";
  EXPECT_EQ(rider->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 2, -6));
  EXPECT_EQ(world->System<engine::HapticsSystem>().PlayCount(engine::HapticPreset::RigidImpact), rigid + 1);
  // Both effect checks look at index 9, where the pool is expected to hold the emitter it has just
  // used.
  EXPECT_TRUE(effects->obstacleEmitters().Peek(9)->isPlaying()) << "the hit effect played";
  EXPECT_EQ(effects->obstacleEmitters().Peek(9)->transform()->position(), top) << "on the top piece, before it went";
  EXPECT_TRUE(crashes->spawned().empty());

  // The first hit used up the only piece, so this one finds an empty stack and loses the level.
  Collide(kObstacleLayer);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(events->Count("OnLevelFail"), 1);
  ASSERT_EQ(crashes->spawned().size(), 2u) << "a ragdoll and a loose bike";
  EXPECT_FALSE(handler->character->gameObject()->activeSelf());
  EXPECT_FALSE(handler->bike->gameObject()->activeSelf());

  // Preparing the next level clears the crash and shows the rider again.
  game->PlayAgain();
  Tick();
  EXPECT_TRUE(crashes->spawned().empty());
  EXPECT_TRUE(handler->character->gameObject()->activeSelf());
  EXPECT_TRUE(handler->bike->gameObject()->activeSelf());
}

TEST_F(GatesAndObstaclesTest, AnObjectOnBothLayersCostsAPieceAndLosesTheLevel) {
  // An index that no other object in this fixture uses. Its bit is added to both masks, so a
  // single object matches the obstacle check and the fail check together.
  constexpr int kBothLayer = 13;
  handler->obstacleLayer.value |= 1u << kBothLayer;
  handler->failLayer.value |= 1u << kBothLayer;
  game->StartGame();
  Pieces(3);
  Collide(kBothLayer);
  // One call has to do both things: the stack goes from 3 to 2 and the level is lost, with the hit
  // counted once.
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(stack->currentStackAmount, 2);
  EXPECT_EQ(events->Count("OnLevelFail"), 1);
  EXPECT_EQ(crashes->spawned().size(), 2u);
}

TEST_F(GatesAndObstaclesTest, CollisionsWhileNoLevelIsPlayedDoNothing) {
  Pieces(1);
  ASSERT_TRUE(game->gameOver);  // the main menu
  Collide(kFailLayer);
  Collide(kObstacleLayer);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(stack->currentStackAmount, 1);
  EXPECT_EQ(events->Count("OnLevelEnd"), 0);
  EXPECT_TRUE(crashes->spawned().empty());

  // A fail object in play, then another one: one loss, one crash.
  game->StartGame();
  // The second call comes after the level is already lost, so it has to be ignored just like the
  // collisions in the main menu.
  Collide(kFailLayer);
  Collide(kFailLayer);
  EXPECT_EQ(events->Count("OnLevelEnd"), 1);
  EXPECT_EQ(crashes->spawned().size(), 2u);
  EXPECT_EQ(stack->currentStackAmount, 1) << "a fail object takes no piece";
}

}  // namespace
}  // namespace game_testing
