// A walker on the capsule mover shoves loose boxes it walks into, at the push power along its
// way, and leaves alone boxes it lands on and kinematic ones.
#include "game/control/RigidbodyInteraction.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "tests/game/control/ControlScene.h"

namespace game_testing {
namespace {

using engine::Vector3;

class RigidbodyInteractionTest : public ControlSceneTest {};

TEST_F(RigidbodyInteractionTest, WalkingIntoALooseBoxPushesItButLandingOnOneDoesNot) {
  struct PushCase {
    std::string name;
    Vector3 walkerFeet;
    engine::Vector2 stick;
    bool kinematic;
    bool pushed;
  };
  for (const PushCase& c : {PushCase{"walking into it", {0, 0, 0}, {0.6f, 0.8f}, false, true},
                            PushCase{"walking into a kinematic one", {0, 0, 0}, {0.6f, 0.8f}, true, false},
                            PushCase{"dropping onto it", {1.5f, 3, 3}, {0, 0}, false, false}}) {
    // Each case rebuilds the scene, so a crate shoved by one case cannot affect the next.
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    Floor();
    engine::GameObject* crate = Block("Crate", {1.5f, 0.5f, 3}, {1, 1, 1});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->isKinematic = c.kinematic;
    engine::GameObject* walker = Walker(c.walkerFeet);
    AddCharacter(walker);
    walker->AddComponent<RigidbodyInteraction>()->pushPower = 2;
    Tick(5);
    script.SetStick(c.stick);

    Vector3 firstPush;
    // Zero doubles as "no push seen yet", so the loop ends at the first push and keeps that speed
    // before later contacts or friction change it. Vertical speed is left out of the test, so a
    // crate that merely settles does not count as pushed.
    for (int frame = 0; frame < 90 && firstPush == Vector3::zero(); ++frame) {
      Tick();
      const Vector3 v = body->velocity();
      if (Vector3(v.x, 0, v.z).magnitude() > 0.5f) firstPush = v;
    }
    Tick(30);
    if (c.pushed) {
      // The bump's direction is the walk's: (0.6, 0, 0.8), doubled.
      EXPECT_NEAR(firstPush.x, 1.2f, 0.01f);
      EXPECT_NEAR(firstPush.y, 0.0f, 0.01f);
      EXPECT_NEAR(firstPush.z, 1.6f, 0.01f);
      EXPECT_GT(crate->transform()->position().z, 3.2f);
    } else {
      EXPECT_EQ(firstPush, Vector3::zero());
      EXPECT_NEAR(crate->transform()->position().z, 3.0f, 1e-3f);
    }
    // The crate's top is at 0.5 + 0.5 = 1, and the walker's origin sits one unit above its feet,
    // hence 2.
    if (c.walkerFeet.y > 0) {
      EXPECT_NEAR(walker->transform()->position().y, 2.0f, 0.05f) << "stands on the box";
    }
  }
}

TEST_F(RigidbodyInteractionTest, ABumpPushesUnlessItComesSteeplyFromAbove) {
  struct BumpCase {
    std::string name;
    Vector3 direction;
    bool pushed;
  };
  Floor();
  auto* body = Block("Crate", {0, 0.5f, 0}, {1, 1, 1})->AddComponent<engine::Rigidbody>();
  auto* pusher = engine::GameObject::Create("Pusher")->AddComponent<RigidbodyInteraction>();
  pusher->pushPower = 3;
  Tick();
  // The last two directions go down by 0.29 and 0.31 at nearly unit length, which pins the cut-off
  // between those values.
  for (const BumpCase& c : {BumpCase{"level", {0.6f, 0, 0.8f}, true},
                            BumpCase{"a little downward", {0.954f, -0.29f, 0.0755f}, true},
                            BumpCase{"steeply downward", {0.951f, -0.31f, 0}, false}}) {
    SCOPED_TRACE(c.name);
    // One crate serves all the bumps, so the speed from the previous one has to be cleared.
    body->SetVelocity(Vector3::zero());
    engine::ControllerColliderHit hit;
    hit.rigidbody = body;
    hit.moveDirection = c.direction;
    pusher->OnControllerColliderHit(hit);
    // The downward part is dropped and the rest is not stretched back to unit length: (0.954,
    // -0.29, 0.0755) at power 3 gives (2.862, 0, 0.2265).
    const Vector3 expected = c.pushed ? Vector3(c.direction.x, 0, c.direction.z) * 3.0f : Vector3::zero();
    EXPECT_EQ(body->velocity(), expected);
  }
}

}  // namespace
}  // namespace game_testing
