// CharacterController: an upright capsule moved only by Move, which slides along what it meets,
// climbs steps up to `stepOffset` and reports each bump through OnControllerColliderHit.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : uint32_t { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;        // full length including both caps
  float slopeLimit = 45.0f;   // degrees; steeper surfaces count as sides
  float stepOffset = 0.3f;    // units
  float skinWidth = 0.01f;    // gap kept to surfaces
  float minMoveDistance = 0.0f;

  /// Moves by `motion` (world units), colliding with solid colliders on layers this one's layer
  /// collides with. Returns where it touched; hits are reported before it returns.
  CollisionFlags Move(Vector3 motion);
  bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
  CollisionFlags collisionFlags() const { return static_cast<CollisionFlags>(flags_); }
  /// The last Move's actual displacement divided by the frame length.
  Vector3 velocity() const { return velocity_; }
  Vector3 localCentre() const override { return center; }

 protected:
  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, radius, height}; }
  void BuildShape(ColliderState& state, Vector3 scale, bool onMovingBody) const override;

 private:
  friend class PhysicsWorld;
  uint32_t flags_ = CollisionNone;
  Vector3 velocity_;
};

}  // namespace engine
