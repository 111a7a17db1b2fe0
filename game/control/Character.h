// Character: a walker on the engine's capsule mover, driven by the "Horizontal" and "Vertical"
// axes (keys or a game controller), with a jump, a dash, gravity and per-axis damping. Its
// first child marks the feet, where the ground is looked for.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class Character : public engine::Behaviour {
 public:
  float Speed = 5.0f;          // units per second at full input
  float JumpHeight = 2.0f;     // units
  float Gravity = -9.81f;      // units per second squared
  float GroundDistance = 0.2f; // radius of the ground check
  float DashDistance = 5.0f;
  engine::LayerMask Ground;
  /// Damping rates per axis, per second.
  engine::Vector3 Drag;

  void Start();
  void Update();

 private:
  engine::Ref<engine::CharacterController> _controller;
  engine::Vector3 _velocity;
  bool _isGrounded = true;
  engine::Ref<engine::Transform> _groundChecker;
};
