/*
 * Checks how a Rigidbody answers forces, requested moves, teleports, sleep, copying and removal
 * while the world is stepped. Calls on the body or its transform come between steps, and the
 * following Step turns them into motion that is read back through the body or the transform. The
 * expected numbers rest on a fixed step of 0.02 s, so 50 steps make one second.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ForceModesScaleByMassOrNot) {
  struct Case {
    ForceMode mode;
    float mass;
    float expectedSpeed;
  };
  // The push is 3 along z. An impulse is divided by mass: 3 / 0.5 = 6 and 3 / 20 = 0.15.
  // Acceleration lasts one step: 3 * 0.02 = 0.06. Force does both: 3 / 0.5 * 0.02 = 0.12.
  const Case cases[] = {
      {ForceMode::VelocityChange, 0.5f, 3.0f}, {ForceMode::VelocityChange, 20.0f, 3.0f},
      {ForceMode::Impulse, 0.5f, 6.0f},        {ForceMode::Impulse, 20.0f, 0.15f},
      {ForceMode::Acceleration, 20.0f, 0.06f}, {ForceMode::Force, 0.5f, 0.12f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " mass " << c.mass);
    Rigidbody* body = Ball("Ball", {0, 0, 0});
    body->useGravity = false;
    body->angularDrag = 0.0f;
    body->mass = c.mass;
    Step();
    body->AddForce({0, 0, 3}, c.mode);
    Step();
    EXPECT_NEAR(body->velocity().z, c.expectedSpeed, 1e-5f);
    // Removed at once, because the next case puts its ball at the same spot.
    Object::DestroyImmediate(body->gameObject());
  }
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBody) {
  GameObject* pusherObject = Box("Pusher", {0, 0, 0}, {1, 1, 1});
  auto* pusher = pusherObject->AddComponent<Rigidbody>();
  pusher->isKinematic = true;
  Rigidbody* crate = GameObject::Create("Crate")->AddComponent<Rigidbody>();
  crate->gameObject()->AddComponent<BoxCollider>();
  // Leaves a gap of 0.2 between the faces, which the pusher closes in its first five steps of
  // 0.04.
  crate->transform()->SetPosition({1.2f, 0, 0});
  crate->useGravity = false;

  for (int i = 1; i <= 50; ++i) {
    Vector3 target(0.04f * static_cast<float>(i), 0, 0);
    pusher->MovePosition(target);
    EXPECT_EQ(pusher->position().x, target.x);  // reads the pose it is moving to
    Step();
    ASSERT_EQ(pusher->transform()->position().x, target.x);  // lands exactly, no step of lag
  }
  // 2 units travelled; the crate was pushed ahead without sinking in.
  EXPECT_GT(crate->position().x, 2.9f);
  // Two half widths make 1.0 between centres when the boxes just touch; 0.95 allows a slight
  // overlap.
  EXPECT_GT(crate->position().x - pusher->position().x, 0.95f);
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenTheGameMovesOrPushesIt) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* body = Ball("Ball", {0, 0.5f, 0});
  Step(200);
  ASSERT_TRUE(body->IsSleeping());

  body->SetVelocity({1, 0, 0});
  Step();
  EXPECT_GT(body->position().x, 0.0f);
  // Put to sleep by hand so that the teleport, not the earlier push, has to wake it. Ten steps of
  // falling cover about 0.2, enough to get below 2.9; a body still asleep would stay at 3.
  body->Sleep();
  body->transform()->SetPosition({5, 3, 0});  // teleported by the game
  Step(10);
  EXPECT_LT(body->position().y, 2.9f);
  EXPECT_GT(body->position().x, 4.9f);
}

TEST_F(RigidbodyTest, DynamicMovePositionStopsAtWalls) {
  Box("Wall", {2, 0, 0}, {1, 4, 4});
  Rigidbody* body = Ball("Ball", {0, 0, 0});
  body->useGravity = false;
  for (int i = 0; i < 30; ++i) {
    body->MovePosition(body->position() + Vector3(0.1f, 0, 0));
    Step();
  }
  // The wall's face is at x = 1.5 and the radius is 0.5. Unblocked, 30 moves of 0.1 would have
  // reached x = 3.
  EXPECT_NEAR(body->position().x, 1.0f, 0.05f);
  EXPECT_LT(body->velocity().magnitude(), 0.5f);  // keeps its own velocity, not the move's 5 m/s
}

TEST_F(RigidbodyTest, ADynamicBodyMovedEveryStepStillFallsLandsAndJumps) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Rigidbody* body = Ball("Ball", {0, 3, 0});
  auto walk = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      // The target repeats the body's current height, so a move that also held y would keep it
      // hanging in the air.
      body->MovePosition(body->position() + Vector3(0, 0, 0.1f));
      Step();
    }
  };
  walk(50);
  EXPECT_NEAR(body->position().y, 0.5f, 0.02f) << "fell onto the floor";
  EXPECT_NEAR(body->position().z, 5.0f, 0.06f);  // friction takes a little when it lands
  EXPECT_NEAR(body->velocity().y, 0.0f, 0.01f) << "landed without a bounce";
  body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  walk(10);
  // Ten steps are 0.2 s: the jump adds 5 * 0.2 = 1, gravity takes back about 0.2, and 0.05 is
  // slack.
  EXPECT_GT(body->position().y, 0.5f + 5 * 0.2f - 0.5f * 9.81f * 0.04f - 0.05f);
  EXPECT_NEAR(body->velocity().y, 5 - 9.81f * 0.2f, 0.05f);
}

TEST_F(RigidbodyTest, InstantiatedCopyGetsItsOwnBody) {
  Rigidbody* original = Ball("Template", {0, 10, 0});
  original->isKinematic = true;
  Step();
  Rigidbody* copy = Instantiate(original);
  // Changed on the copy alone: the original has to stay at exactly 10 while the copy drops nearly
  // 5 in a second.
  copy->isKinematic = false;
  copy->transform()->SetPosition({3, 10, 0});
  Step(50);
  EXPECT_EQ(original->position().y, 10.0f);
  EXPECT_LT(copy->position().y, 6.0f);
  EXPECT_NE(copy->GetComponent<Collider>()->attachedRigidbody(), original);
}

TEST_F(RigidbodyTest, BodiesLeavingInAnyOrderLeaveTheOthersFalling) {
  std::vector<Rigidbody*> balls;
  for (int i = 0; i < 5; ++i) balls.push_back(Ball("Ball", {2.0f * static_cast<float>(i), 10, 0}));
  Step();
  Object::Destroy(balls[1]->gameObject());
  Step();
  Object::Destroy(balls[4]->gameObject());  // took the place of the first to leave
  // Takes away only the collider, so body 0 remains: five less two gives three bodies, five less
  // three gives two colliders.
  Object::Destroy(balls[0]->GetComponent<Collider>());
  Step();
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  EXPECT_EQ(physics.bodyCount(), 3u);
  EXPECT_EQ(physics.colliderCount(), 2u);
  const float before = balls[3]->position().y;
  Step(10);
  // Balls 1 and 4 are destroyed and their pointers must not be used; ball 0 has to fall even
  // without a collider.
  for (int i : {0, 2, 3}) EXPECT_LT(balls[static_cast<std::size_t>(i)]->position().y, before) << "ball " << i;
}

}  // namespace
}  // namespace engine::testing
