/*
 * Checks props that respond when the player passes through their trigger volume: a chest that pays
 * coins and wins the level, lamps that light up and raise the level multiplier, and hidden objects
 * that are revealed and glide to targets. The tests call the trigger handlers directly with one of
 * two colliders, the tagged rider or an untagged crate, so no physical overlap is needed. Ticks
 * serve to start the components and to let the glides run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stack/LightBulbColor.h"
#include "game/stack/MoveOnTriggerEnter.h"
#include "game/stack/TreasureChest.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

/// Props with trigger volumes, passed by a collider on an object tagged "Player".
class ChestAndLampTest : public GameSceneTest {
 protected:
  engine::SphereCollider* rider = nullptr;
  engine::SphereCollider* crate = nullptr;

  void SetUp() override {
    Begin();
    rider = engine::GameObject::Create("Rider")->AddComponent<engine::SphereCollider>();
    rider->gameObject()->tag = "Player";
    crate = engine::GameObject::Create("Crate")->AddComponent<engine::SphereCollider>();
  }

  // Adds the component under test last, when the object already has its position and its trigger
  // box.
  template <class T>
  T* Volume(engine::Vector3 position = {}) {
    engine::GameObject* o = engine::GameObject::Create("Volume");
    o->transform()->SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->isTrigger = true;
    return o->AddComponent<T>();
  }

  TreasureChest* Chest(int coins) {
    auto* chest = Volume<TreasureChest>();
    chest->anim = chest->gameObject()->AddComponent<engine::Animator>();
    chest->amountOfCoins = coins;
    return chest;
  }

  struct Lamp {
    LightBulbColor* bulb;
    std::shared_ptr<engine::Material> dark, light;
    engine::ParticleSystem* sparks;
  };

  /// A lamp at height 3 with two glass parts and one spark emitter; started.
  Lamp MakeLamp(int multiplier) {
    // The sparks pointer stays null here and is filled in once the emitter exists.
    Lamp lamp{Volume<LightBulbColor>({0, 3, 0}), std::make_shared<engine::Material>(), std::make_shared<engine::Material>(),
              nullptr};
    for (int i = 0; i < 2; ++i) {
      auto* glass = engine::GameObject::Create("Glass")->AddComponent<engine::MeshRenderer>();
      glass->sharedMaterial = lamp.dark;
      lamp.bulb->m_lightbulbMesh.push_back(glass);
    }
    lamp.sparks = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    lamp.bulb->ps = {lamp.sparks};
    lamp.bulb->m_lightMat = lamp.light;
    lamp.bulb->multiplyAmount = multiplier;
    // The tick comes last so that the bulb starts with its glass, materials, sparks and multiplier
    // already in place.
    Tick();
    return lamp;
  }

  void RiderAt(float y) { rider->transform()->SetPosition({0, y, 0}); }
};

TEST_F(ChestAndLampTest, AChestPaysItsCoinsWinsAndOpensOnlyDuringPlay) {
  for (int coins : {7, 0}) {
    SCOPED_TRACE(::testing::Message() << coins << " coins");
    Restart();
    // The restart calls for a new rider and crate, so the fixture's set-up is run again for each
    // case.
    SetUp();
    TreasureChest* chest = Chest(coins);
    Tick();
    chest->OnTriggerEnter(rider);  // main menu: the level is not being played
    EXPECT_FALSE(chest->anim->GetBool("open"));
    EXPECT_EQ(ShownCoinImages(), 0);

    const int before = player->coins;  // the profile of the last case is loaded again
    // The level itself brings in 2 coins before the chest is touched. With a chest of 7 the
    // profile gains 9 and the label shows 9; with an empty chest both figures are 2.
    PlayLevel(2);
    chest->OnTriggerEnter(crate);
    EXPECT_FALSE(game->gameOver) << "only the rider opens it";
    chest->OnTriggerEnter(rider);
    EXPECT_EQ(player->coins, before + 2 + coins);
    EXPECT_EQ(collectedLabel->text, std::to_string(2 + coins)) << "the chest's coins count toward the level";
    EXPECT_EQ(ShownCoinImages(), 1) << "one coin image, even for an empty chest";
    EXPECT_EQ(events->Count("OnLevelWin"), 1);
    EXPECT_TRUE(chest->anim->GetBool("open"));

    chest->OnTriggerEnter(rider);
    EXPECT_EQ(player->coins, before + 2 + coins) << "a second entry does nothing";
    // Still one end of level after the second entry, so the win is not repeated either.
    EXPECT_EQ(events->Count("OnLevelEnd"), 1);
  }
}

// The lamps are entered in the order 3, 2, 0. The multiplier keeps the highest value seen, while
// lighting up does not depend on whether the value was raised.
TEST_F(ChestAndLampTest, LampsOnlyEverRaiseTheMultiplier) {
  PlayLevel();
  Lamp three = MakeLamp(3), two = MakeLamp(2), none = MakeLamp(0);
  three.bulb->OnTriggerEnter(rider);
  EXPECT_EQ(game->lvlMultiplier, 3);
  two.bulb->OnTriggerEnter(rider);
  EXPECT_EQ(game->lvlMultiplier, 3) << "a lower lamp never lowers it";
  EXPECT_TRUE(two.bulb->lit());
  none.bulb->OnTriggerEnter(rider);
  EXPECT_EQ(game->lvlMultiplier, 3);
  EXPECT_TRUE(none.bulb->lit()) << "a lamp without a multiplier still lights";
  EXPECT_GT(none.sparks->particleCount(), 0);
  for (const auto& glass : three.bulb->m_lightbulbMesh) EXPECT_EQ(glass->sharedMaterial, three.light);

  Lamp other = MakeLamp(9);
  other.bulb->OnTriggerEnter(crate);
  EXPECT_FALSE(other.bulb->lit());
  EXPECT_EQ(game->lvlMultiplier, 3);
}

// The rider's height on leaving a lamp that hangs at height 3. The comparison is strict: 2.5 puts
// the lamp out, while exactly 3.0 keeps it lit.
struct LeaveCase {
  float riderY;
  bool staysLit;
};

TEST_F(ChestAndLampTest, LeavingBelowTheLampPutsItOutAndSparksAgain) {
  PlayLevel();
  for (const LeaveCase& c : {LeaveCase{2.5f, false}, LeaveCase{3.0f, true}, LeaveCase{4.0f, true}}) {
    SCOPED_TRACE(::testing::Message() << "leaving at " << c.riderY);
    Lamp lamp = MakeLamp(4);
    RiderAt(1.0f);
    lamp.bulb->OnTriggerEnter(rider);
    // Removes the particles from lighting up, so that any counted below come from leaving.
    lamp.sparks->Clear();
    RiderAt(c.riderY);
    lamp.bulb->OnTriggerExit(rider);
    EXPECT_EQ(lamp.bulb->lit(), c.staysLit);
    for (const auto& glass : lamp.bulb->m_lightbulbMesh) EXPECT_EQ(glass->sharedMaterial, c.staysLit ? lamp.light : lamp.dark);
    EXPECT_EQ(lamp.sparks->particleCount() > 0, !c.staysLit);
    // Holds for the lamp that went out as well: the multiplier gained on entry is kept.
    EXPECT_EQ(game->lvlMultiplier, 4) << "leaving never changes the multiplier";
  }
}

// Objects and targets are paired by their index in the two lists. Both targets are at x = 10; one
// prop has the full 10 units to go, the other only 0.2, which is less than the gap at which a
// glide may stop.
TEST_F(ChestAndLampTest, RevealedPropsGlideToTheirTargetsOnceAndStopShortOfThem) {
  auto* mover = Volume<MoveOnTriggerEnter>();
  std::vector<engine::GameObject*> props;
  for (float startX : {0.0f, 9.8f}) {
    engine::GameObject* prop = engine::GameObject::Create("Prop");
    prop->transform()->SetPosition({startX, 0, 0});
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({10, 0, 0});
    mover->m_objects.push_back(prop->transform());
    mover->targets.push_back(target->transform());
    props.push_back(prop);
  }
  Tick();
  for (engine::GameObject* prop : props) EXPECT_FALSE(prop->activeSelf()) << "hidden before the first frame";

  mover->OnTriggerEnter(crate);
  EXPECT_FALSE(props[0]->activeSelf());
  mover->OnTriggerEnter(rider);
  for (engine::GameObject* prop : props) EXPECT_TRUE(prop->activeSelf());
  Tick(5);
  const float x = props[0]->transform()->position().x;
  EXPECT_GT(x, 4.0f) << "both glide at once";
  EXPECT_EQ(props[1]->transform()->position().x, 9.8f) << "already within reach: revealed, not moved";
  Tick(120);
  const float rest = props[0]->transform()->position().x;
  EXPECT_LT(rest, 10.0f) << "never snapped onto the target";
  // The glide may end up to 0.3163 short of the target, so the resting x lies from 9.6837 up to,
  // but not including, 10.
  EXPECT_GE(rest, 10.0f - 0.3163f);

  // Putting the prop back at the start would show a glide that is still running or starts again,
  // since either would move it within the ten ticks.
  props[0]->transform()->SetPosition({0, 0, 0});
  mover->OnTriggerEnter(rider);
  Tick(10);
  EXPECT_EQ(props[0]->transform()->position().x, 0.0f) << "a second entry starts nothing";
}

}  // namespace
}  // namespace game_testing
