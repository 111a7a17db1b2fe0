// Physics components load their settings from scene files.
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

TEST(PhysicsTypes, BodyAndTriggerComeFromASceneFile) {
  // Done before loading, since the scene text refers to the components by type name.
  RegisterPhysicsTypes();
  World world;
  const char* scene = R"({"objects": [{"name": "Gate", "components": [
      {"type": "Rigidbody", "mass": 2.5, "isKinematic": true, "useGravity": false},
      {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [4, 2, 0.5]}]}]})";
  SceneLoadResult loaded = SceneFile::LoadText(scene, "gate.json", world, world.activeScene());
  ASSERT_TRUE(loaded) << loaded.error;
  GameObject* gate = GameObject::Find("Gate");
  auto* body = gate->GetComponent<Rigidbody>();
  // 2.5 has an exact float form, as do the sizes below, so plain equality holds.
  EXPECT_EQ(body->mass, 2.5f);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  auto* box = gate->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, Vector3(4, 2, 0.5f));
  // Nothing is checked after this tick; it takes the loaded kinematic body and its trigger through
  // one update.
  world.Tick(0.02f);
}

}  // namespace
}  // namespace engine
