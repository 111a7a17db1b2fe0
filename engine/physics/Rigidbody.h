// Rigidbody: puts an object under the physics engine's control. Its colliders and those of its
// children (down to the next Rigidbody) form one compound body.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
  Force,           // mass × units per second², applied over the next step
  Acceleration,    // units per second², applied over the next step, mass ignored
  Impulse,         // mass × units per second, at once
  VelocityChange,  // units per second, at once, mass ignored
};

/// Axes the solver may not move or turn along; combine with |.
enum RigidbodyConstraints : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody&);
  ~Rigidbody() override;

  // Settings; changes take effect before the next step or query.
  float mass = 1.0f;          // kilograms
  float drag = 0.0f;          // linear damping per second: v ← v / (1 + drag·dt)
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;   // moved only by the game, pushes dynamic bodies, ignores forces
  uint32_t constraints = FreezeNone;
  float friction = 0.6f;      // 0 slides freely; contacts use the product of both sides' friction

  /// Units per second; setting wakes the body.
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  /// Radians per second about the world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  /// The pose the body is at, or is being moved to by MovePosition/MoveRotation this step.
  Vector3 position() const;
  Quaternion rotation() const;
  /// Teleports the body (and its transform); no velocity results.
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Moves the body to the target during the next step, colliding on the way: a kinematic body
  /// pushes what is in its path and lands on the target; a dynamic one stops at walls, and the
  /// move adds to its own motion, which goes on (it falls, lands and jumps while moved).
  void MovePosition(Vector3 target);
  void MoveRotation(Quaternion target);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable();
  void OnDisable();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  NotCopied<std::unique_ptr<BodyState>> state_;  // a copy builds its own body when enabled
};

}  // namespace engine
