/*
 * Checks props that react to level events: one puts a knocked body back when a level is prepared,
 * the others hide themselves at the level's end or at its preparation. The tests build a scene,
 * let the first Tick run the main menu's preparation, then drive the game manager through play,
 * finish and the next or repeated level.
 */
#include "game/props/LevelEventProps.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

class LevelEventPropsTest : public GameSceneTest {};

TEST_F(LevelEventPropsTest, AKnockedPropStandsAtItsFirstPlaceOnEveryPreparation) {
  for (engine::Vector3 first : {engine::Vector3(3, 0.5f, 20), engine::Vector3(1, 1, 1)}) {
    SCOPED_TRACE(::testing::Message() << "first seen at " << first.x << ", " << first.y << ", " << first.z);
    Restart();
    engine::Rigidbody* body = nullptr;
    BuildScene([&] {
      engine::GameObject* crate = engine::GameObject::Create("Crate");
      crate->transform()->SetPosition(first);
      crate->AddComponent<engine::BoxCollider>();
      body = crate->AddComponent<engine::Rigidbody>();
      // Without gravity the body stays exactly where it is put, so positions can be compared for
      // equality.
      body->useGravity = false;
      crate->AddComponent<ResetPositionOnPrepareLevel>()->rb = body;
    });
    Tick();  // the main menu prepares: the first place is taken
    const engine::Vector3 knocked(7, 2, 25);
    for (int level = 0; level < 2; ++level) {
      PlayLevel();
      body->SetPosition(knocked);
      body->SetRotation(engine::Quaternion::Euler({40, 10, 80}));
      body->SetVelocity({0, 3, 5});
      body->SetAngularVelocity({1, 0, 2});
      game->LevelFinish(true);
      game->NextLevel();
      // A first place of (1, 1, 1) does not count as taken, so the next preparation takes the
      // current place instead and the prop stays at the knocked (7, 2, 25). From (3, 0.5, 20) it
      // goes back.
      const bool retakes = first == engine::Vector3(1, 1, 1);
      EXPECT_EQ(body->transform()->position(), retakes ? knocked : first);
      EXPECT_EQ(body->transform()->rotation(), engine::Quaternion::identity()) << "upright, not as it started";
      EXPECT_EQ(body->velocity(), engine::Vector3(0, 0, 0));
      EXPECT_EQ(body->angularVelocity(), engine::Vector3(0, 0, 0));
    }
  }
}

TEST_F(LevelEventPropsTest, PropsHideOnTheirEventAndStopListeningWhileHidden) {
  engine::GameObject *onEnd = nullptr, *onPrepare = nullptr;
  BuildScene([&] {
    onEnd = engine::GameObject::Create("GoneAtTheEnd");
    onEnd->AddComponent<DisableOnLevelEnd>();
    onPrepare = engine::GameObject::Create("GoneWhenPrepared");
    onPrepare->AddComponent<DisableOnPrepareLevel>();
  });
  // Read after the scene is built but before the first Tick, while the prop that is about to hide
  // still listens.
  const std::size_t listeners = GameManager::OnPrepareLevel.count();
  Tick();
  EXPECT_FALSE(onPrepare->activeSelf());
  EXPECT_EQ(GameManager::OnPrepareLevel.count(), listeners - 1) << "hidden, it no longer listens";
  EXPECT_TRUE(onEnd->activeSelf());
  PlayLevel();
  EXPECT_TRUE(onEnd->activeSelf());
  game->LevelFinish(false);
  EXPECT_FALSE(onEnd->activeSelf()) << "a fail ends the level too";
  onPrepare->SetActive(true);
  game->PlayAgain();
  EXPECT_FALSE(onPrepare->activeSelf()) << "listening again once shown";
}

}  // namespace
}  // namespace game_testing
