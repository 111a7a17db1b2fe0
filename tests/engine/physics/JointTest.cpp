#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

using JointTest = PhysicsTest;

TEST_F(JointTest, ChainOfFiveBonesHangsWithinItsLimits) {
  // Bones 0.5 long along +z, laid out straight and horizontal; bone 0 is held in place.
  constexpr int kBones = 5;
  constexpr float kLength = 0.5f;
  constexpr float kSwing = 30.0f;
  std::vector<Rigidbody*> bones;
  for (int i = 0; i < kBones; ++i) {
    GameObject* go = GameObject::Create("Bone" + std::to_string(i));
    go->transform()->SetPosition({0, 5, kLength * static_cast<float>(i)});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->direction = 2;
    capsule->radius = 0.1f;
    capsule->height = kLength;
    auto* body = go->AddComponent<Rigidbody>();
    body->isKinematic = i == 0;
    if (i > 0) {
      auto* joint = go->AddComponent<CharacterJoint>();
      joint->anchor = {0, 0, -kLength * 0.5f};
      joint->axis = Vector3::forward();
      joint->swingAxis = Vector3::up();
      joint->lowTwistLimit = -10.0f;
      joint->highTwistLimit = 10.0f;
      joint->swing1Limit = kSwing;
      joint->swing2Limit = kSwing;
    }
    bones.push_back(body);
  }
  // The trail connects each bone a step after laying it; until then it hangs from its place.
  for (int i = 1; i < kBones; ++i) {
    bones[static_cast<std::size_t>(i)]->GetComponent<CharacterJoint>()->connectedBody = bones[static_cast<std::size_t>(i) - 1];
    Step();
  }

  // Released from horizontal, the chain whips down and comes to rest against its limits.
  float worstGap = 0.0f, worstBend = 0.0f, restingBend = 0.0f;
  for (int step = 0; step < 150; ++step) {
    Step();
    for (int i = 1; i < kBones; ++i) {
      Transform* bone = bones[static_cast<std::size_t>(i)]->transform();
      Transform* prev = bones[static_cast<std::size_t>(i) - 1]->transform();
      Vector3 pivot = bone->TransformPoint({0, 0, -kLength * 0.5f});
      Vector3 end = prev->TransformPoint({0, 0, kLength * 0.5f});
      float bend = Vector3::Angle(bone->forward(), prev->forward());
      worstGap = Mathf::Max(worstGap, Vector3::Distance(pivot, end));
      worstBend = Mathf::Max(worstBend, bend);
      if (step >= 120) restingBend = Mathf::Max(restingBend, bend);
    }
  }
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_LT(restingBend, kSwing + 2.0f);
  EXPECT_LT(worstBend, kSwing + 20.0f);  // the solver lets the first whip overshoot
  // It sagged: the tip ends well below bone 0 but no farther than the chain is long.
  float tipDrop = 5.0f - bones.back()->position().y;
  EXPECT_GT(tipDrop, 0.5f);
  EXPECT_LT(tipDrop, kLength * kBones);
}

}  // namespace
}  // namespace engine::testing
