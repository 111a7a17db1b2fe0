/*
 * Checks how transforms combine parent and child placement, turn toward directions, order their
 * children and report changes. The fixture provides a turned and scaled parent and a separate
 * child, and most tests link the two and compare world and local values. Float results are
 * compared with a tolerance, except where two ways of setting a pose must agree exactly.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "tests/engine/math/MathPrint.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::WorldTest;

class TransformTest : public WorldTest {
 protected:
  // A parent turned a quarter to the right (its forward is world right) and doubled in size.
  Transform* parent = GameObject::Create("Parent")->transform();
  Transform* child = GameObject::Create("Child")->transform();
  // The child is not parented yet, so its position is a world position, 5 units along world z from
  // the parent. Each test chooses how to link them.
  void SetUp() override {
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetPosition({10, 0, 5});
  }
};

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementWhenAsked) {
  child->SetParent(parent, true);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_TRUE(Near(child->position(), {10, 0, 5}));
  // The world offset is (0,0,5). The parent's right points along world -z, so the offset is -5 on
  // its local x axis, and dividing by the scale of 2 gives -2.5.
  EXPECT_TRUE(Near(child->localPosition(), {-2.5f, 0, 0})) << "world +z is the parent's left, at half scale";
  EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::identity()));
  // The child must undo the parent's 90 degree turn to stay unturned in the world; -90 degrees
  // reads back as 270.
  EXPECT_NEAR(child->localEulerAngles().y, 270.0f, 1e-3f);
  EXPECT_TRUE(Near(child->localScale(), {0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(child->lossyScale(), Vector3::one()));

  // Detaching with the flag set has to put the parent's scale back into the local scale, so 0.5
  // becomes 1 again.
  child->SetParent(nullptr, true);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_TRUE(Near(child->position(), {10, 0, 5}));
  EXPECT_TRUE(Near(child->localScale(), Vector3::one()));
}

TEST_F(TransformTest, SetParentWithoutKeepingMovesByTheLocalValues) {
  child->SetParent(parent, false);
  EXPECT_TRUE(Near(child->localPosition(), {10, 0, 5}));
  // Step by step: scaling gives (20,0,10), the quarter turn maps x to -z and z to x, giving
  // (10,0,-20), and adding the parent's position gives (20,0,-20).
  EXPECT_TRUE(Near(child->position(), {10 + 10, 0, -20})) << "(10,0,5) scaled by 2, turned right, moved by (10,0,0)";
  EXPECT_TRUE(Near(child->forward(), Vector3::right()));

  LogCapture capture;
  // Accepting this would close a loop of parents. The call must leave the hierarchy as it was and
  // log a message, so the parent remains a root.
  parent->SetParent(child);
  EXPECT_EQ(parent->parent(), nullptr) << "a transform cannot go under its own child";
  EXPECT_TRUE(capture.Contains("own descendant"));
}

TEST_F(TransformTest, TransformPointRoundTripsThroughRotationAndScale) {
  // The scale differs on each axis, so applying it after the turn instead of before would give
  // wrong points. Local (0,0,1) becomes (0,0,3), turns to (3,0,0) and lands at (13,0,0).
  parent->SetLocalScale({2, 1, 3});
  child->SetParent(parent, false);
  child->SetLocalPosition({0, 1, 1});
  child->SetLocalRotation(Quaternion::Euler(30, 0, 45));
  child->SetLocalScale({1, 0.5f, 2});
  EXPECT_TRUE(Near(parent->TransformPoint({1, 0, 0}), {10, 0, -2})) << "local right is world back, scaled by 2";
  EXPECT_TRUE(Near(parent->TransformPoint({0, 0, 1}), {13, 0, 0}));
  EXPECT_TRUE(Near(parent->InverseTransformPoint({13, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(child->position(), parent->TransformPoint({0, 1, 1})));
  // A turned child under an unevenly scaled parent cannot be reduced to one rotation and one
  // scale. Going both ways through the inverse checks that every level is undone in the right
  // order.
  for (Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0.5f, 7), Vector3::zero()}) {
    EXPECT_TRUE(Near(child->InverseTransformPoint(child->TransformPoint(p)), p)) << ::testing::PrintToString(p);
    EXPECT_TRUE(Near(child->TransformPoint(child->InverseTransformPoint(p)), p)) << ::testing::PrintToString(p);
    EXPECT_TRUE(Near(child->InverseTransformVector(child->TransformVector(p)), p));
    EXPECT_TRUE(Near(child->InverseTransformDirection(child->TransformDirection(p)), p));
  }
}

TEST_F(TransformTest, DirectionSettersTurnTheObject) {
  struct Case {
    // Lambdas without captures convert to plain function pointers, so one table can hold all three
    // setters.
    void (*set)(Transform*, Vector3);
    Vector3 direction;
    Vector3 right, up, forward;
  };
  auto forward = [](Transform* t, Vector3 d) { t->SetForward(d); };
  auto up = [](Transform* t, Vector3 d) { t->SetUp(d); };
  auto right = [](Transform* t, Vector3 d) { t->SetRight(d); };
  // Each row gives all three resulting axes, because the direction alone leaves the roll open. The
  // input (0,-1,1) is not of unit length; its forward comes out as the same direction divided by
  // the square root of 2.
  const Case cases[] = {
      {forward, Vector3::right(), Vector3::back(), Vector3::up(), Vector3::right()},
      {forward, {0, -1, 1}, Vector3::right(), {0, 0.70710678f, 0.70710678f}, {0, -0.70710678f, 0.70710678f}},
      {up, Vector3::forward(), Vector3::right(), Vector3::forward(), Vector3::down()},
      {right, Vector3::up(), Vector3::up(), Vector3::left(), Vector3::forward()},
  };
  for (const Case& c : cases) {
    // The child keeps the turn from the previous row, so the expected axes must come out without a
    // reset in between.
    c.set(child, c.direction);
    EXPECT_TRUE(Near(child->right(), c.right)) << ::testing::PrintToString(c.direction);
    EXPECT_TRUE(Near(child->up(), c.up)) << ::testing::PrintToString(c.direction);
    EXPECT_TRUE(Near(child->forward(), c.forward)) << ::testing::PrintToString(c.direction);
  }
  child->SetParent(parent, false);
  child->SetForward(Vector3::forward());
  EXPECT_TRUE(Near(child->forward(), Vector3::forward())) << "the setters work in world space";
  // World forward under a parent turned by 90 degrees needs a local turn of -90, read back as 270.
  EXPECT_NEAR(child->localEulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
  child->SetPosition(Vector3::zero());
  child->LookAt(Vector3(0, -1, 1));
  // Looking down by 45 degrees is a positive turn about x.
  EXPECT_TRUE(Near(child->eulerAngles(), {45, 0, 0}, 1e-3f));
  child->LookAt(parent);
  EXPECT_TRUE(Near(child->forward(), Vector3::right()));
  EXPECT_TRUE(Near(child->up(), Vector3::up()));
  // The child stands at the origin, so the direction to the target has zero length and gives no
  // rotation; the earlier one must stay.
  child->LookAt(Vector3::zero());
  EXPECT_TRUE(Near(child->forward(), Vector3::right())) << "looking at its own position changes nothing";

  child->SetEulerAngles({-90, 0, 0});
  EXPECT_TRUE(Near(child->eulerAngles(), {270, 0, 0}, 1e-3f));
  child->SetEulerAngles(Vector3::zero());
  // After the y turn forward is world right. The second turn is about the object's own x axis,
  // which has turned along, so forward swings down. In world space the same turn is about the axis
  // forward already lies on.
  child->Rotate({0, 90, 0});
  child->Rotate({90, 0, 0});
  EXPECT_TRUE(Near(child->forward(), Vector3::down())) << "a local x turn after the y turn";
  child->SetEulerAngles(Vector3::zero());
  child->Rotate({0, 90, 0});
  child->Rotate({90, 0, 0}, Space::World);
  EXPECT_TRUE(Near(child->forward(), Vector3::right())) << "a world x turn leaves a forward along x alone";
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
  const char* names[] = {"K0", "K1", "K2"};
  Transform* kids[3];
  for (int i = 0; i < 3; ++i) {
    kids[i] = GameObject::Create(names[i])->transform();
    kids[i]->SetParent(parent);
  }
  ASSERT_EQ(parent->childCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(parent->GetChild(i), kids[i]);
  // The order becomes K2, K0, K1. Removing K1 leaves K2 at index 0 and K0 at index 1, with no gap
  // and no reordering.
  kids[2]->SetAsFirstSibling();
  kids[1]->SetParent(nullptr);
  EXPECT_EQ(parent->childCount(), 2);
  EXPECT_EQ(parent->GetChild(0), kids[2]);
  EXPECT_EQ(parent->GetChild(1), kids[0]);
  EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->Find("K0"), kids[0]);

  LogCapture capture;
  // With two children the last valid index is 1, so index 2 gives null and a logged message.
  EXPECT_EQ(parent->GetChild(2), nullptr);
  EXPECT_TRUE(capture.Contains("out of range"));
}

TEST_F(TransformTest, ChangeStampFollowsAncestors) {
  child->SetParent(parent);
  uint64_t seen = child->changeStamp();
  // None of the child's local values change here, yet its stamp must differ, or code that caches
  // by stamp would keep an outdated world position.
  parent->SetPosition({0, 1, 0});
  EXPECT_NE(child->changeStamp(), seen);
  // Parenting without the second argument kept the child's world offset of (0,0,5), which now
  // follows the parent to (0,1,0).
  EXPECT_TRUE(Near(child->position(), {0, 1, 5}));
}

TEST_F(TransformTest, PoseAndRotationTogetherLandAsSetOneAfterTheOther) {
  Transform* grandchild = GameObject::Create("Grandchild")->transform();
  // Linked without keeping its placement, the grandchild has a zero local position and so sits
  // exactly on the child. Its world position therefore has to equal the target later.
  grandchild->SetParent(child, false);
  child->SetParent(parent);
  const Vector3 target{3, 4, -2};
  const Quaternion turn = Quaternion::Euler(10, 200, -35);
  const uint64_t seen = grandchild->changeStamp();
  child->SetPositionAndRotation(target, turn);
  const Vector3 together = child->localPosition();
  const Quaternion togetherTurn = child->localRotation();
  EXPECT_TRUE(Near(child->position(), target));
  EXPECT_TRUE(SameRotation(child->rotation(), turn));
  EXPECT_NE(grandchild->changeStamp(), seen) << "what hangs below moved along";
  EXPECT_TRUE(Near(grandchild->position(), target));

  // Moving away first makes the separate position setter do real work; otherwise the child would
  // already stand at the target.
  child->SetPosition({0, 0, 0});
  child->SetPosition(target);
  child->SetRotation(turn);
  const Vector3 apart = child->localPosition();
  const Quaternion apartTurn = child->localRotation();
  // Exact comparison is intended: setting both at once must give the same local position and
  // rotation as setting position and then rotation, without even a rounding difference.
  EXPECT_TRUE(apart.x == together.x && apart.y == together.y && apart.z == together.z) << "to the bit";
  EXPECT_TRUE(apartTurn.x == togetherTurn.x && apartTurn.y == togetherTurn.y && apartTurn.z == togetherTurn.z &&
              apartTurn.w == togetherTurn.w);
}

}  // namespace
}  // namespace engine
