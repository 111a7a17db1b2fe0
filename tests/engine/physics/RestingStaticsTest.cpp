// Static colliders that have settled in are looked at again only when something moves them or a
// body appears above them: these check that every way of disturbing one still reaches Bullet.
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

class RestingStaticsTest : public PhysicsTest {
 protected:
  // A row of track pieces under one root, enough to arrive as a batch.
  GameObject* Track(int pieces) {
    GameObject* root = GameObject::Create("Track");
    for (int i = 0; i < pieces; ++i) {
      GameObject* piece = Box("Piece", {static_cast<float>(i) * 2.0f, -0.5f, 0}, {1.8f, 1, 1.8f});
      piece->transform()->SetParent(root->transform());
    }
    return root;
  }
  static bool GroundAt(Vector3 top) { return Physics::Raycast(top + Vector3(0, 5, 0), Vector3::down(), 10.0f); }
};

TEST_F(RestingStaticsTest, EveryPieceOfABigBatchIsFoundByRaysAndBodies) {
  Track(200);
  Rigidbody* ball = Ball("Ball", {300, 2, 0});  // over the 151st piece
  auto* log = ball->gameObject()->AddComponent<PhysicsRecorder>();
  Step(3);
  for (int i = 0; i < 200; i += 7) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(GroundAt({static_cast<float>(i) * 2.0f, 0, 0}));
    EXPECT_FALSE(GroundAt({static_cast<float>(i) * 2.0f + 1.0f, 0, 0}));  // the gap after it
  }
  Step(60);
  EXPECT_EQ(log->Count("hit"), 1);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
}

TEST_F(RestingStaticsTest, MovedThroughItsParentItIsFoundAtItsNewPlace) {
  GameObject* track = Track(100);
  Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
  Step(120);  // the ball settles on the first piece and falls asleep
  ASSERT_TRUE(ball->IsSleeping());

  // The whole track slides away under the sleeping ball: rays find it where it went, the ball
  // wakes and falls, and lands on a piece brought under it.
  track->transform()->SetPosition({0, 0, 10});
  EXPECT_FALSE(GroundAt({2, 0, 0}));
  EXPECT_TRUE(GroundAt({0, 0, 10}));
  Step(30);
  EXPECT_LT(ball->position().y, -0.5f);

  GameObject* catcher = track->transform()->GetChild(3)->gameObject();
  auto* log = catcher->AddComponent<PhysicsRecorder>();
  catcher->transform()->SetPosition(ball->position() - Vector3(0, 2, 0));
  Step(40);
  EXPECT_EQ(log->Count("hit"), 1);
  EXPECT_FALSE(GroundAt({6, 0, 10})) << "the piece left its old place in the row";
}

TEST_F(RestingStaticsTest, ABodyAddedAboveTakesItAlong) {
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Step(5);
  ASSERT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);

  Rigidbody* body = crate->AddComponent<Rigidbody>();
  Step();
  EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), body) << "from the first step on";
  Step(60);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_FALSE(Physics::CheckSphere({0, 3, 0}, 0.1f)) << "nothing left behind where it rested";
}

TEST_F(RestingStaticsTest, ParentingAnewIsSeenAtTheNextQueryOrStepHoweverItMovedBefore) {
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  GameObject* holder = GameObject::Create("Holder");
  crate->transform()->SetParent(holder->transform());
  Rigidbody* cart = Ball("Cart", {10, 3, 0});
  cart->useGravity = false;
  auto* collider = crate->GetComponent<Collider>();
  auto ownerNow = [&] {
    Physics::CheckSphere({0, 0, 0}, 0.1f);  // any query brings Bullet up to date
    return collider->attachedRigidbody();
  };
  for (int i = 0; i < 3; ++i) {
    holder->transform()->SetPosition({0, static_cast<float>(i), 0});
    Step();
  }
  EXPECT_EQ(ownerNow(), nullptr) << "moved by its parent, still a static";

  // Its holder, not itself, goes under the cart: moved a step earlier, it must still look again.
  holder->transform()->SetParent(cart->transform());
  EXPECT_EQ(ownerNow(), cart);
  Step(3);
  EXPECT_EQ(collider->attachedRigidbody(), cart) << "carried by the cart, it stays a part";

  holder->transform()->SetParent(nullptr);
  Step();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  holder->transform()->SetPosition({0, 20, 0});
  EXPECT_TRUE(Physics::CheckSphere(crate->transform()->position(), 0.1f)) << "a static that follows its parent again";
}

TEST_F(RestingStaticsTest, TheOtherColliderOfAnObjectStillFollowsItWhenOneLeaves) {
  GameObject* post = Box("Post", {0, 0, 0}, {1, 1, 1});
  auto* cap = post->AddComponent<SphereCollider>();
  cap->center = {0, 2, 0};
  Step(2);
  Object::DestroyImmediate(post->GetComponent<BoxCollider>());
  Step(2);

  post->transform()->SetPosition({5, 0, 0});
  EXPECT_TRUE(Physics::CheckSphere({5, 2, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({0, 2, 0}, 0.1f));
  EXPECT_EQ(PhysicsWorld::Current()->colliderCount(), 1u);
}

TEST_F(RestingStaticsTest, ChangesToItsShapeLayerOrTriggerFlagApplyOnRefresh) {
  GameObject* post = Box("Post", {0, 0, 0}, {1, 1, 1});
  auto* box = post->GetComponent<BoxCollider>();
  Step(2);

  box->size = {4, 1, 1};
  box->Refresh();
  EXPECT_TRUE(Physics::CheckSphere({1.8f, 0, 0}, 0.1f));

  post->layer = 8;
  box->Refresh();
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, ~(1u << 8)));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, 1u << 8));

  box->isTrigger = true;
  box->Refresh();
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, 1u << 8)) << "sphere checks pass through triggers";
}

}  // namespace
}  // namespace engine::testing
