#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testing {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayFindsPointAndNormalOnARotatedBox) {
  GameObject* box = Box("Ramp", {0, 0, 0}, {2, 2, 2});
  box->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 5, 0}, Vector3::down(), hit, 10.0f));
  // The top face is the plane n·p = 1 with n the box's turned up axis.
  Vector3 n(-0.5f, 0.8660254f, 0.0f);
  float y = (1.0f + 0.5f * 0.2f) / n.y;
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-4f);
  EXPECT_NEAR(hit.point.y, y, 1e-3f);
  EXPECT_NEAR(hit.distance, 5.0f - y, 1e-3f);
  EXPECT_NEAR(hit.normal.x, n.x, 1e-3f);
  EXPECT_NEAR(hit.normal.y, n.y, 1e-3f);
  EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
  EXPECT_EQ(hit.transform(), box->transform());
  EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0}, Vector3::down(), 3.0f));  // too short
}

TEST_F(QueryTest, RaysHonourMasksAndTheTriggerOption) {
  // Along +z from the origin: a trigger at z 2, a box on layer 8 at z 4, a box on layer 0 at z 6.
  GameObject* trigger = Box("Trigger", {0, 0, 2}, {1, 1, 1}, true);
  GameObject* near = Box("Near", {0, 0, 4}, {1, 1, 1});
  near->layer = 8;
  GameObject* far = Box("Far", {0, 0, 6}, {1, 1, 1});
  struct Case {
    const char* name;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    bool queriesHitTriggers;
    GameObject* expected;
  };
  const Case cases[] = {
      {"everything", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, trigger},
      {"global off", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, near},
      {"ignore overrides global", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, near},
      {"collide overrides global", Physics::AllLayers, QueryTriggerInteraction::Collide, false, trigger},
      {"layer 8 masked out", ~(1u << 8), QueryTriggerInteraction::Ignore, true, far},
      {"only layer 8", 1u << 8, QueryTriggerInteraction::Collide, true, near},
      {"no layer", 0u, QueryTriggerInteraction::Collide, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::SetQueriesHitTriggers(c.queriesHitTriggers);
    RaycastHit hit;
    bool found = Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (found) {
      EXPECT_EQ(hit.collider->gameObject(), c.expected);
      EXPECT_NEAR(hit.distance, c.expected->transform()->position().z - 0.5f, 1e-3f);
    }
  }
}

TEST_F(QueryTest, SphereChecksIgnoreTriggersAndFollowMovedStatics) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  floor->layer = 3;
  GameObject* zone = Box("Zone", {0, 2, 0}, {1, 1, 1}, true);
  LayerMask ground = 1u << 3;

  EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, 0}, 0.2f, ground));
  EXPECT_FALSE(Physics::CheckSphere({0, 0.3f, 0}, 0.2f, ground));  // a near miss is not a touch
  EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.2f, ~ground.value));
  EXPECT_FALSE(Physics::CheckSphere({0, 2, 0}, 0.2f));  // triggers are ignored
  std::vector<Collider*> all = Physics::OverlapSphere({0, 1, 0}, 1.2f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], floor->GetComponent<Collider>());  // in creation order
  EXPECT_EQ(all[1], zone->GetComponent<Collider>());

  // A static collider moved by the game is found where it now is, with no step in between.
  floor->transform()->SetPosition({20, -0.5f, 0});
  EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.2f, ground));
  EXPECT_TRUE(Physics::Raycast({20, 5, 0}, Vector3::down(), 10.0f, ground));
}

}  // namespace
}  // namespace engine::testing
