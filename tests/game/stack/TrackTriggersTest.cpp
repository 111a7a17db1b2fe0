/*
 * Tests three kinds of trigger volume: one that loses the level or starts a pulse, one that hides
 * itself and one that fires an animation. Two colliders on different layers stand for the rider
 * and for anything else. OnTriggerEnter is called directly except in the last test, where a moving
 * body has to reach the volume through physics.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/fx/BtnPulse.h"
#include "game/stack/EnableOnTrigger.h"
#include "game/stack/LevelFailTrigger.h"
#include "game/stack/RemoveOnTriggerEnter.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

constexpr int kRiderLayer = 8;
constexpr int kOtherLayer = 12;

/// Trigger volumes on the track, entered by a rider collider or by something else.
class TrackTriggersTest : public GameSceneTest {
 protected:
  engine::BoxCollider* rider = nullptr;
  engine::BoxCollider* stranger = nullptr;

  void SetUp() override {
    Begin();
    rider = Collider("Rider", kRiderLayer);
    stranger = Collider("Crate", kOtherLayer);
  }

  static engine::BoxCollider* Collider(const char* name, int layer) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->layer = layer;
    return o->AddComponent<engine::BoxCollider>();
  }

  template <class T>
  T* Volume() {
    // The component comes back with its fields unset, so each test fills in the layer mask and
    // then ticks before anything enters.
    engine::GameObject* o = engine::GameObject::Create("Volume");
    o->AddComponent<engine::BoxCollider>()->isTrigger = true;
    return o->AddComponent<T>();
  }
};

TEST_F(TrackTriggersTest, AFailVolumeLosesTheLevelOnlyInPlayAndOnlyForTheRider) {
  auto* trigger = Volume<LevelFailTrigger>();
  trigger->fail = true;
  trigger->collisionLayer = 1u << kRiderLayer;
  Tick();
  trigger->OnTriggerEnter(rider);  // main menu
  EXPECT_EQ(events->Count("OnLevelEnd"), 0);
  game->StartGame();
  // The crate is on layer 12 and the mask holds only bit 8, so it must pass without effect even
  // during play.
  trigger->OnTriggerEnter(stranger);
  EXPECT_EQ(events->Count("OnLevelEnd"), 0);
  trigger->OnTriggerEnter(rider);
  EXPECT_EQ(events->Count("OnLevelFail"), 1);
  // The level is already lost, so entering again must not end it a second time.
  trigger->OnTriggerEnter(rider);
  EXPECT_EQ(events->Count("OnLevelEnd"), 1);
}

TEST_F(TrackTriggersTest, ANonFailVolumeStartsThePulseOfWhatEnters) {
  auto* trigger = Volume<LevelFailTrigger>();
  // The crate's layer is included on purpose: it passes the mask and reaches the part that looks
  // for a pulse, which it does not have.
  trigger->collisionLayer = (1u << kRiderLayer) | (1u << kOtherLayer);
  auto* pulse = rider->gameObject()->AddComponent<BtnPulse>();
  // Switched off first, so that finding it enabled afterwards shows the trigger did it.
  pulse->SetEnabled(false);
  Tick();
  game->StartGame();
  trigger->OnTriggerEnter(stranger);  // nothing to pulse: nothing happens
  trigger->OnTriggerEnter(rider);
  EXPECT_TRUE(pulse->enabled());
  EXPECT_EQ(events->Count("OnLevelEnd"), 0);
}

TEST_F(TrackTriggersTest, AVanishingVolumeHidesItselfInEveryState) {
  auto* vanish = Volume<RemoveOnTriggerEnter>();
  vanish->collisionLayer = 1u << kRiderLayer;
  Tick();
  // The crate has to go first, because the rider's entry hides the volume.
  vanish->OnTriggerEnter(stranger);
  EXPECT_TRUE(vanish->gameObject()->activeSelf());
  vanish->OnTriggerEnter(rider);  // main menu: still works
  EXPECT_FALSE(vanish->gameObject()->activeSelf());
}

TEST_F(TrackTriggersTest, AnActivatorFiresItsAnimationTriggerWhenTheRiderEntersThroughPhysics) {
  auto* activator = Volume<EnableOnTrigger>();
  activator->playerLayer = 1u << kRiderLayer;
  activator->animator = activator->gameObject()->AddComponent<engine::Animator>();
  rider->transform()->SetPosition({0, 0, -3});
  auto* body = rider->gameObject()->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->isKinematic = true;
  Tick();
  // Checked before the rider moves, so the value at the end can only come from the entry.
  EXPECT_FALSE(activator->animator->GetBool("activate"));
  for (int step = 0; step < 30; ++step) {
    // Thirty steps of 0.2 take the rider from z -3 to z 2.8, through the volume at the origin.
    body->MovePosition({0, 0, -3 + 0.2f * static_cast<float>(step)});
    Tick();
  }
  EXPECT_TRUE(activator->animator->GetBool("activate"));
}

}  // namespace
}  // namespace game_testing
