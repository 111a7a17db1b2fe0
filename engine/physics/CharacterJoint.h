// CharacterJoint: a ball-and-socket joint from this object's Rigidbody to `connectedBody` (or to
// its place in the world when empty), with twist and swing limits in degrees. The pose the two
// bodies have when the joint is built (or re-connected) is its rest pose.
#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct JointState;

class CharacterJoint final : public Component {
 public:
  CharacterJoint();
  CharacterJoint(const CharacterJoint&);
  ~CharacterJoint() override;

  /// May be set at any time; the joint is rebuilt before the next step.
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;                    // pivot in this object's local space
  Vector3 axis = Vector3::right();   // twist axis, local
  Vector3 swingAxis = Vector3::up(); // first swing axis, local
  float lowTwistLimit = -20.0f;      // degrees about `axis`
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;         // degrees about `swingAxis`
  float swing2Limit = 40.0f;         // degrees about the third axis
  bool enableCollision = false;      // between the two joined bodies

  void OnEnable();
  void OnDisable();

 private:
  friend class PhysicsWorld;
  NotCopied<std::unique_ptr<JointState>> state_;  // a copy builds its own joint when enabled
};

}  // namespace engine
