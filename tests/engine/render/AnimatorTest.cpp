/*
 * Drives an Animator by hand through Step with chosen time spans and checks the transforms it
 * moves. The fixture builds a chest with two children and a controller whose motions are tied to
 * named parameters. Tests set a parameter, step, then compare a child's or the chest's local pose
 * with the value worked out from angle, speed and blend time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Animator.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class AnimatorTest : public testing::WorldTest {
 protected:
  GameObject* chest = GameObject::Create("Chest");
  Transform* lid = GameObject::Create("Lid")->transform();
  Transform* wheel = GameObject::Create("Wheel")->transform();
  // The member initialisers run in order after the base fixture is built, so chest must be
  // declared before animator, which is added to it.
  Animator* animator = chest->AddComponent<Animator>();

  void SetUp() override {
    lid->SetParent(chest->transform());
    lid->SetLocalPosition({0, 1, 0});
    wheel->SetParent(chest->transform());
    auto controller = std::make_shared<AnimatorController>();
    // A motion is on while its parameter has the wanted value: "open" gives no value and is on
    // when true, while "idle" asks for 0 and is on when false. The "activate" pose names no target
    // and so moves the chest itself.
    controller->motions = {
        {.parameter = "open", .kind = MotionKind::Rotate, .target = "Lid", .axis = Vector3::right(), .angle = -90.0f,
         .blendTime = 0.5f},
        {.parameter = "idle", .value = 0, .kind = MotionKind::Spin, .target = "Wheel", .axis = Vector3::right(),
         .speed = 90.0f, .blendTime = 0.0f},
        {.parameter = "activate", .kind = MotionKind::Pose, .position = {0, 2, 0}, .scale = {2, 2, 2}, .blendTime = 0.0f},
    };
    animator->controller = controller;
    // Holds the wheel still from the start, since its spin runs while "idle" is false.
    animator->SetBool("idle", true);
  }
};

TEST_F(AnimatorTest, ParametersAreAddressedByTheirHash) {
  const int open = Animator::StringToHash("open");
  EXPECT_EQ(open, Animator::StringToHash("open"));
  EXPECT_NE(open, Animator::StringToHash("idle"));
  // Written by hash and read by name, then the other way round for the integer, so both forms must
  // reach the same entry.
  animator->SetBool(open, true);
  EXPECT_TRUE(animator->GetBool("open"));
  animator->SetInteger("stage", 3);
  EXPECT_EQ(animator->GetInteger(Animator::StringToHash("stage")), 3);
  EXPECT_FALSE(animator->GetBool("never set"));
}

TEST_F(AnimatorTest, OpenTurnsTheLidToItsAngleOverTheBlendTimeAndBack) {
  animator->SetBool("open", true);
  animator->Step(0.25f);
  // 0.25 s of a 0.5 s blend is half of 90 degrees. Angle gives no direction, so the sign of the
  // turn is settled by the comparison with -90 below.
  EXPECT_NEAR(Quaternion::Angle(lid->localRotation(), Quaternion::identity()), 45.0f, 0.01f);
  animator->Step(1.0f);
  EXPECT_EQ(lid->localRotation(), Quaternion::AngleAxis(-90.0f, Vector3::right()));
  EXPECT_EQ(lid->localPosition(), Vector3(0, 1, 0)) << "a rotation leaves the position";
  animator->SetBool("open", false);
  animator->Step(1.0f);
  EXPECT_EQ(lid->localRotation(), Quaternion::identity());
}

TEST_F(AnimatorTest, TheWheelSpinsOnlyWhileNotIdle) {
  animator->Step(1.0f);
  EXPECT_EQ(wheel->localRotation(), Quaternion::identity());
  animator->SetBool("idle", false);
  animator->Step(1.0f);
  EXPECT_EQ(wheel->localRotation(), Quaternion::AngleAxis(90.0f, Vector3::right()));
  animator->SetBool("idle", true);
  animator->Step(1.0f);
  EXPECT_EQ(wheel->localRotation(), Quaternion::AngleAxis(90.0f, Vector3::right())) << "stops where it is";
}

TEST_F(AnimatorTest, ASwingRocksBothWaysWhileOnAndSettlesWhenOff) {
  auto controller = std::make_shared<AnimatorController>();
  // The speed acts as degrees of phase per second: 0.5 s gives 90 degrees, where the sine is 1 and
  // the lean is 8 degrees; at 1.5 s in all the phase is 270 and the lean is -8.
  controller->motions = {{.parameter = "idle", .value = 0, .kind = MotionKind::Swing, .target = "Lid",
                          .axis = Vector3::forward(), .angle = 8.0f, .speed = 180.0f, .blendTime = 0.0f}};
  animator->controller = controller;
  animator->SetBool("idle", false);
  animator->Step(0.5f);  // a quarter of the sway: leaning fully one way
  EXPECT_EQ(lid->localRotation(), Quaternion::AngleAxis(8.0f, Vector3::forward()));
  animator->Step(1.0f);  // three quarters: fully the other way
  EXPECT_NEAR(Quaternion::Angle(lid->localRotation(), Quaternion::AngleAxis(-8.0f, Vector3::forward())), 0.0f, 0.01f);
  animator->SetBool("idle", true);
  animator->Step(0.1f);
  EXPECT_EQ(lid->localRotation(), Quaternion::identity()) << "off, it is back in its rest pose";
}

TEST_F(AnimatorTest, ATriggerSwitchesItsMotionOnForGoodAndIsUsedUp) {
  animator->SetTrigger("activate");
  animator->Step(0.1f);
  EXPECT_EQ(chest->transform()->localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(chest->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(animator->GetBool("activate"));
  // The parameter already reads false here, so this second step shows that the pose does not
  // depend on the trigger staying set.
  animator->Step(0.1f);
  EXPECT_EQ(chest->transform()->localPosition(), Vector3(0, 2, 0));
}

}  // namespace
}  // namespace engine
