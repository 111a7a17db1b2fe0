// Small scenes for the physics tests: a world stepped one fixed step per tick, object makers and
// a component that records the physics calls it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

/// Records trigger and collision calls with the step they came in.
struct PhysicsRecorder : Behaviour {
  struct Call {
    std::string kind;  // "enter", "stay", "exit", "hit", "leave"
    int step;
    Collider* other;
    Collision collision;
  };
  std::vector<Call> calls;
  static inline int step = 0;

  void OnTriggerEnter(Collider* other) { calls.push_back({"enter", step, other, {}}); }
  void OnTriggerStay(Collider* other) { calls.push_back({"stay", step, other, {}}); }
  void OnTriggerExit(Collider* other) { calls.push_back({"exit", step, other, {}}); }
  void OnCollisionEnter(const Collision& c) { calls.push_back({"hit", step, c.collider, c}); }
  void OnCollisionExit(const Collision& c) { calls.push_back({"leave", step, c.collider, c}); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const Call& c : calls) n += c.kind == kind;
    return n;
  }
};

class PhysicsTest : public WorldTest {
 protected:
  PhysicsTest() { PhysicsRecorder::step = 0; }

  /// One fixed step per tick.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      ++PhysicsRecorder::step;
      Tick(1, world.clock().fixedDeltaTime);
    }
  }

  static GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
  }

  static Rigidbody* Ball(const std::string& name, Vector3 position, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->radius = radius;
    return go->AddComponent<Rigidbody>();
  }
};

}  // namespace engine::testing
