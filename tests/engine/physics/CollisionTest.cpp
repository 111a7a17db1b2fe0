#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

/// Pushes its body toward +x while `push` is set, away from the wall otherwise.
struct Pusher : Behaviour {
  bool push = true;
  void FixedUpdate() { GetComponent<Rigidbody>()->SetVelocity(Vector3(push ? 2.0f : -2.0f, 0, 0)); }
};

class CollisionTest : public PhysicsTest {
 protected:
  // A body whose collider sits on a child object, rolling toward a wall at x = 2.
  void Build() {
    wall = Box("Wall", {2.5f, 0, 0}, {1, 4, 4});
    wallLog = wall->AddComponent<PhysicsRecorder>();
    GameObject* root = GameObject::Create("Rider");
    body = root->AddComponent<Rigidbody>();
    body->useGravity = false;
    bodyLog = root->AddComponent<PhysicsRecorder>();
    pusher = root->AddComponent<Pusher>();
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(root->transform());
    shell->AddComponent<SphereCollider>()->radius = 0.5f;
    shellLog = shell->AddComponent<PhysicsRecorder>();
  }
  GameObject* wall = nullptr;
  Rigidbody* body = nullptr;
  Pusher* pusher = nullptr;
  PhysicsRecorder *wallLog = nullptr, *bodyLog = nullptr, *shellLog = nullptr;
};

TEST_F(CollisionTest, OneStartPerContactNotPerStep) {
  Build();
  Step(60);  // reaches the wall after about 0.5 s, then keeps pressing
  EXPECT_EQ(bodyLog->Count("hit"), 1);
  EXPECT_EQ(bodyLog->Count("leave"), 0);
  EXPECT_NEAR(body->position().x, 1.5f, 0.02f);

  pusher->push = false;
  Step(20);
  pusher->push = true;
  Step(40);
  EXPECT_EQ(bodyLog->Count("hit"), 2);
  EXPECT_EQ(bodyLog->Count("leave"), 1);
  EXPECT_EQ(wallLog->Count("hit"), 2);
}

TEST_F(CollisionTest, BothSidesLearnWhoTheyMetAndHowFast) {
  Build();
  Step(60);
  ASSERT_EQ(wallLog->Count("hit"), 1);
  ASSERT_EQ(shellLog->Count("hit"), 1);  // the collider's own object hears it as well as the body's

  const Collision& seenByRider = bodyLog->calls.front().collision;
  EXPECT_EQ(seenByRider.collider, wall->GetComponent<Collider>());
  EXPECT_EQ(seenByRider.rigidbody, nullptr);
  EXPECT_EQ(seenByRider.gameObject, wall);
  EXPECT_NEAR(seenByRider.relativeVelocity.x, -2.0f, 1e-4f);
  ASSERT_EQ(seenByRider.contactCount(), 1);
  EXPECT_NEAR(seenByRider.GetContact(0).normal.x, -1.0f, 1e-3f);  // from the wall toward the rider
  EXPECT_NEAR(seenByRider.GetContact(0).point.x, 2.0f, 0.05f);

  const Collision& seenByWall = wallLog->calls.front().collision;
  EXPECT_EQ(seenByWall.rigidbody, body);
  EXPECT_EQ(seenByWall.gameObject, body->gameObject());  // the body's object, not the child's
  EXPECT_NEAR(seenByWall.relativeVelocity.x, 2.0f, 1e-4f);
  EXPECT_NEAR(seenByWall.GetContact(0).normal.x, 1.0f, 1e-3f);
}

TEST_F(CollisionTest, IgnoredLayerPairPassesThrough) {
  Build();
  wall->layer = 8;
  body->gameObject()->layer = 9;
  Physics::IgnoreLayerCollision(8, 9);
  Step(60);
  EXPECT_GT(body->position().x, 2.3f);  // 2 units per second for 1.2 s, through the wall
  EXPECT_EQ(wallLog->calls.size(), 0u);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
}

}  // namespace
}  // namespace engine::testing
