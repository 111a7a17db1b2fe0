/*
 * Update samples the stick into _inputs and FixedUpdate spends it, so physics steps between two
 * frames reuse the same input. Without a joystick it is zero, and the facing stays.
 */
#include "game/control/RigidbodyCharacter.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/control/GroundCheck.h"

using engine::Vector3;

void RigidbodyCharacter::Start() {
  _body = GetComponent<engine::Rigidbody>();
  _groundChecker = FeetOf(transform());
}

void RigidbodyCharacter::Update() {
  _isGrounded = IsOnGround(_groundChecker.get(), GroundDistance, Ground);
  _inputs = joystick ? Vector3(joystick->Horizontal(), 0.0f, joystick->Vertical()) : Vector3::zero();
  if (_inputs != Vector3::zero()) transform()->SetForward(_inputs);
  // Launch speed from v² = 2gh: a JumpHeight of 2 under gravity of -9.81 gives about 6.26,
  // whatever the mass.
  if (engine::Input::GetButtonDown("Jump") && _isGrounded && _body)
    _body->AddForce(Vector3::up() * std::sqrt(JumpHeight * -2.0f * engine::Physics::gravity().y),
                    engine::ForceMode::VelocityChange);
}

void RigidbodyCharacter::FixedUpdate() {
  if (_body) _body->MovePosition(_body->position() + _inputs * Speed * engine::Time::fixedDeltaTime());
}
