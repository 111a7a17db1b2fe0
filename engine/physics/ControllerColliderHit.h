// What OnControllerColliderHit receives when a CharacterController bumps into a collider
// during Move.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the collider's body, or null
  GameObject* gameObject = nullptr;  // the collider's object
  Transform* transform = nullptr;
  Vector3 point;                     // world position of the touch
  Vector3 normal;                    // surface normal there, unit
  Vector3 moveDirection;             // unit direction of the whole Move
  float moveLength = 0.0f;           // how far the controller had moved when it hit
};

}  // namespace engine
