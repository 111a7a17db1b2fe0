// Collider: the base of every shape that takes part in physics. A collider without a Rigidbody
// above it is static and follows its transform; with one it becomes part of that body. Once in
// the simulation a static one rests, costing a step nothing, until its transform moves or a body
// appears above it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderState;

class Collider : public Behaviour {
 public:
  /// A shape's parameters; a change rebuilds the shape before the next step or query. A resting
  /// static is not looked at until it moves: after changing its shape, `isTrigger` or its object's
  /// layer, call Refresh.
  using ShapeKey = std::array<float, 8>;

  ~Collider() override;

  /// Trigger colliders have no contact response; they report OnTriggerEnter/Stay/Exit.
  bool isTrigger = false;

  /// The Rigidbody this collider moves with (its own object's or the nearest above), or null.
  Rigidbody* attachedRigidbody() const;

  /// Offset of the shape's origin from the object's origin, in local units.
  virtual Vector3 localCentre() const { return Vector3::zero(); }

  /// Has a resting static's shape, trigger flag and layer read again before the next step or query.
  void Refresh();

  void OnEnable();
  void OnDisable();

 protected:
  Collider();
  Collider(const Collider&);

  virtual ShapeKey shapeKey() const = 0;
  /// Builds the Bullet shape for the object's world scale into `state`.
  virtual void BuildShape(ColliderState& state, Vector3 scale, bool onMovingBody) const = 0;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  // A copy starts outside the simulation; enabling it builds its own Bullet objects.
  NotCopied<std::unique_ptr<ColliderState>> state_;
};

}  // namespace engine
