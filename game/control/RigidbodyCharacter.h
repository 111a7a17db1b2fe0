// RigidbodyCharacter: a rigid body walked by the floating joystick: it turns to face the stick,
// is moved to its next position each physics step (so walls stop it), and jumps on "Jump".
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/control/FloatingJoystick.h"

class RigidbodyCharacter : public engine::Behaviour {
 public:
  float Speed = 5.0f;          // units per second at full input
  float JumpHeight = 2.0f;     // units
  float GroundDistance = 0.2f; // radius of the ground check
  engine::LayerMask Ground;
  engine::Ref<FloatingJoystick> joystick;

  void Start();
  void Update();
  void FixedUpdate();

 private:
  engine::Ref<engine::Rigidbody> _body;
  engine::Vector3 _inputs;
  bool _isGrounded = true;
  engine::Ref<engine::Transform> _groundChecker;
};
