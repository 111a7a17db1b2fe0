/*
 * Tests the way of a squeezable piece from the rider's touch to the stack. OnTriggerStay starts a
 * slide toward a target, a magnet copy then takes over from the piece, and the end of the pull
 * adds one piece to the stack. The fixture supplies what this path needs: a template for the
 * copies, a particle pool and a collider on the accepted layer. The last test lets physics report
 * the contact; the others call OnTriggerStay themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MagnetDeformer.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "game/fx/ParticlePool.h"
#include "game/stack/DeformCollectible.h"
#include "game/stack/MagnetManager.h"
#include "game/stack/SqueezeObject.h"
#include "tests/game/stack/StackFixture.h"

namespace game_testing {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kRiderLayer = 8;

/// Squeezables on the track, a magnet manager with its copy template, and a rider collider.
class SqueezeTest : public StackTest {
 protected:
  MagnetManager* magnets = nullptr;
  engine::BoxCollider* rider = nullptr;

  void SetUp() override {
    BuildStack([&] {
      GameObject* copy = GameObject::Create("MagnetCopy");
      auto* deform = copy->AddComponent<DeformCollectible>();
      deform->magnet = copy->AddComponent<engine::MagnetDeformer>();
      GameObject* piece = GameObject::Create("CopyPiece");
      piece->transform()->SetParent(copy->transform(), false);
      piece->SetActive(false);
      deform->collectible = piece->transform();
      copy->SetActive(false);
      GameObject::Create("Effects")->AddComponent<ParticlePool>();  // credits the pickup's coin
      magnets = GameObject::Create("Magnets")->AddComponent<MagnetManager>();
      magnets->deformCollectible = deform;
      GameObject* riderObject = GameObject::Create("Rider");
      riderObject->layer = kRiderLayer;
      rider = riderObject->AddComponent<engine::BoxCollider>();
    });
  }

  /// A squeezable at z with its piece `rise` below its target.
  SqueezeObject* Squeezable(float z, float rise = 1.5f) {
    // The rise picks the path a test takes. At 1.5 the piece has to slide first, while at 0.3 or
    // 0.2 it counts as close enough and is handed over within the same call.
    GameObject* root = GameObject::Create("Squeezable");
    root->transform()->SetPosition({0, 0, z});
    root->AddComponent<engine::BoxCollider>()->isTrigger = true;
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->SetParent(root->transform(), false);
    piece->transform()->SetLocalPosition({0, 0.4f, 0});
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetParent(root->transform(), false);
    target->transform()->SetLocalPosition({0, 0.4f + rise, 0});
    auto* squeeze = root->AddComponent<SqueezeObject>();
    squeeze->characterLayer = 1u << kRiderLayer;
    squeeze->collectible = piece->transform();
    squeeze->target = target->transform();
    return squeeze;
  }
};

TEST_F(SqueezeTest, StayingInsideStartsOneSlideInThatEndsAsOnePiece) {
  SqueezeObject* squeeze = Squeezable(5);
  game->StartGame();
  const int coins = player->coins;
  // Repeats the call without a Tick in between, as physics does for a rider that stays inside.
  // Only the first call may start a slide and pay a coin.
  for (int step = 0; step < 50; ++step) squeeze->OnTriggerStay(rider);
  EXPECT_TRUE(squeeze->squeezed());
  EXPECT_EQ(player->coins, coins + 1) << "one pickup, one coin";
  engine::Transform* piece = squeeze->collectible.get();
  EXPECT_TRUE(piece->gameObject()->activeSelf()) << "still sliding";
  // Two seconds leave time for the slide and for the magnet pull that follows it.
  Tick(120);
  EXPECT_FALSE(piece->gameObject()->activeSelf()) << "handed to a magnet copy";
  EXPECT_EQ(stack->currentStackAmount, 1);
  EXPECT_EQ(player->coins, coins + 1);
}

TEST_F(SqueezeTest, APieceCloseToItsTargetIsHandedOverAtOnce) {
  SqueezeObject* squeeze = Squeezable(5, 0.3f);
  game->StartGame();
  squeeze->OnTriggerStay(rider);
  EXPECT_FALSE(squeeze->collectible->gameObject()->activeSelf());
  // There are five copies, used in a ring, and the one handed out last is found at the end, index
  // 4.
  EXPECT_TRUE(magnets->copies().Peek(4)->gameObject()->activeSelf());
}

TEST_F(SqueezeTest, NothingStartsWhileNoLevelIsPlayedAndTheSqueezableWaits) {
  SqueezeObject* squeeze = Squeezable(5);
  ASSERT_TRUE(game->gameOver);
  // A refused call must not mark the squeezable as squeezed, or the same call after StartGame
  // would do nothing.
  squeeze->OnTriggerStay(rider);
  EXPECT_FALSE(squeeze->squeezed());
  game->StartGame();
  squeeze->OnTriggerStay(rider);
  EXPECT_TRUE(squeeze->squeezed());
}

TEST_F(SqueezeTest, TheSixthPickupReusesTheFirstMagnetCopyWherePieceSixWas) {
  game->StartGame();
  std::vector<SqueezeObject*> pieces;
  // The small rise makes each pickup reach the magnet manager at once, so all six happen without a
  // frame passing.
  for (int i = 0; i < 6; ++i) pieces.push_back(Squeezable(5.0f + 2.0f * static_cast<float>(i), 0.2f));
  pieces[0]->OnTriggerStay(rider);
  DeformCollectible* first = magnets->copies().Peek(4).get();
  // Pickups two to five take the other four copies, so the sixth gets the first copy again while
  // its earlier pull is still unfinished.
  for (int i = 1; i < 6; ++i) pieces[static_cast<std::size_t>(i)]->OnTriggerStay(rider);
  EXPECT_EQ(magnets->copies().Peek(4).get(), first) << "the ring came round to it again";
  EXPECT_EQ(first->transform()->position(), pieces[5]->collectible->position());
  EXPECT_EQ(magnets->transform()->childCount(), 5) << "no copy was added";
  // One second is longer than a pull, so six pieces must have arrived although only five copies
  // exist.
  Tick(60);
  EXPECT_EQ(stack->currentStackAmount, 6) << "every pull still adds its piece";
}

TEST_F(SqueezeTest, WithTheStackSwitchedOffAPieceSlidesInAndStaysVisible) {
  SqueezeObject* squeeze = Squeezable(5);
  game->StartGame();
  stack->SetEnabled(false);
  squeeze->OnTriggerStay(rider);
  Tick(120);
  engine::Transform* piece = squeeze->collectible.get();
  EXPECT_TRUE(piece->gameObject()->activeSelf());
  // The piece counts as arrived within a squared distance of 0.1, so it need not sit exactly on
  // the target.
  EXPECT_LE((piece->position() - squeeze->target->position()).sqrMagnitude(), 0.1f);
  EXPECT_EQ(stack->currentStackAmount, 0);
  // The piece is still visible here, so only the squeezed state can stop a second pickup.
  squeeze->OnTriggerStay(rider);
  Tick(60);
  EXPECT_EQ(stack->currentStackAmount, 0) << "a squeezable is collected at most once";
}

TEST_F(SqueezeTest, ARiderBodyInsideTheTriggerVolumeCollectsThroughPhysics) {
  SqueezeObject* squeeze = Squeezable(2);
  auto* body = rider->gameObject()->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  // The rider is put at the squeezable's own z and never moves, so contact goes on for the whole
  // 90 frames, 1.5 s, in which both slide and pull must finish.
  rider->transform()->SetPosition({0, 0.5f, 2});
  game->StartGame();
  Tick(90);
  EXPECT_TRUE(squeeze->squeezed());
  EXPECT_EQ(stack->currentStackAmount, 1) << "one slide-in for many steps inside";
}

}  // namespace
}  // namespace game_testing
