#include "game/control/Character.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/control/GroundCheck.h"

using engine::Input;
using engine::Vector3;

namespace {

// The speed that, damped at `rate` per second over frames of length d, covers the dash
// distance per unit. A paused frame (d = 0) takes the limit, the rate itself, instead of 0 / 0.
float DashFactor(float rate, float d) {
  if (d <= 0.0f) return rate;
  return std::log(1.0f / (d * rate + 1.0f)) / -d;
}

}  // namespace

void Character::Start() {
  _controller = GetComponent<engine::CharacterController>();
  _groundChecker = FeetOf(transform());
}

void Character::Update() {
  if (!_controller) return;
  const float d = engine::Time::deltaTime();
  _isGrounded = IsOnGround(_groundChecker.get(), GroundDistance, Ground);
  if (_isGrounded && _velocity.y < 0.0f) _velocity.y = 0.0f;

  const Vector3 move(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
  _controller->Move(move * d * Speed);
  if (move != Vector3::zero()) transform()->SetForward(move);

  if (Input::GetButtonDown("Jump") && _isGrounded) _velocity.y += std::sqrt(JumpHeight * -2.0f * Gravity);
  if (Input::GetButtonDown("Dash")) {
    engine::Log::Info("Dash");
    _velocity += Vector3::Scale(transform()->forward(),
                                DashDistance * Vector3(DashFactor(Drag.x, d), 0.0f, DashFactor(Drag.z, d)));
  }

  _velocity.y += Gravity * d;
  _velocity.x /= 1.0f + Drag.x * d;
  _velocity.y /= 1.0f + Drag.y * d;
  _velocity.z /= 1.0f + Drag.z * d;
  _controller->Move(_velocity * d);
}
