/*
 * Turns finger movement into sideways motion in one of two modes. Update either shifts the rider
 * directly or hands over to SlideInPipe, which keeps a speed between frames, and both set the
 * half-width that LateUpdate then clamps the local x position to. Prepare restores position and
 * rotation for each level.
 */
#include "game/control/LeftRightCharacter.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/util/QuenbryUtils.h"

using engine::Vector3;

namespace {

constexpr float kPipeHalfWidth = 16.0f;
constexpr float kMaxSidewaysSpeed = 100.0f;
constexpr float kProbeHeight = 5.0f;     // the pipe probes start this far above the rider
constexpr float kSeatRayLength = 100.0f;

}  // namespace

void LeftRightCharacter::OnEnable() {
  events.Subscribe(GameManager::OnLevelWin, this, &LeftRightCharacter::LevelWin);
  // Lasts only while the component is enabled, so a disabled one misses the preparation; PipeRider
  // calls Prepare itself when it switches to the swipe.
  events.Subscribe(GameManager::OnPrepareLevel, this, &LeftRightCharacter::Prepare);
}

void LeftRightCharacter::OnDisable() { events.Clear(); }

// Steering works in every game state, menus included, as players of the genre expect.
void LeftRightCharacter::Update() {
  const float dx = Quenbry::Utils::QuenbryUtils::GetMouseInput()[0];
  const float a = dx * force;
  const float dt = engine::Time::deltaTime();
  if (currentMovement == Movement::TranslateSwipe) {
    _xConstraint = xConstraint;
    transform()->Translate(Vector3::right() * (a * dt), engine::Space::Self);
    return;
  }
  SlideInPipe(a, dt);
}

void LeftRightCharacter::SlideInPipe(float a, float dt) {
  engine::Transform* t = transform();
  _x = std::clamp(_x + a * dampingForce, -kMaxSidewaysSpeed, kMaxSidewaysSpeed);
  // At a frame time of 0.02 s the factor is 0.06, so a speed of 100 drops to 94. The cap at 1
  // keeps a long frame from reversing the speed.
  _x = engine::Mathf::Lerp(_x, 0.0f, std::min(1.0f, 3.0f * dt));
  _xConstraint = kPipeHalfWidth;

  const Vector3 step = t->right() * (_x * dt);
  // The step is dropped when no pipe lies under the new place, which stops the rider at the pipe's
  // edge.
  if (engine::Physics::Raycast(t->position() + step, -t->up(), kProbeHeight, pipeLayer)) t->SetPosition(t->position() + step);

  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(t->position() + t->up() * kProbeHeight, -t->up(), hit, kSeatRayLength, pipeLayer)) return;
  t->SetUp(Vector3::Lerp(t->up(), hit.normal, std::min(1.0f, 7.0f * dt)));
  // Keeps only the roll around the pipe. The seat height below uses the up axis left by this line,
  // so the order matters.
  t->SetLocalEulerAngles({0.0f, 0.0f, t->localEulerAngles().z});
  t->SetPosition(hit.point + t->up() * offset.y);
  // Up within 60 degrees of a side: the wall pushes the rider back down toward the bottom.
  if ((t->up() - Vector3::left()).sqrMagnitude() < 1.0f) {
    // Here the rider's own right points up the wall, so a negative speed leads down; the other
    // wall mirrors it.
    _x += dampingForce * -2.0f * force;
  } else if ((t->up() - Vector3::right()).sqrMagnitude() < 1.0f) {
    _x += dampingForce * 2.0f * force;
  }
}

void LeftRightCharacter::LateUpdate() {
  engine::Transform* t = transform();
  const Vector3 p = t->localPosition();
  if (p.x < -_xConstraint) {
    t->SetLocalPosition({-_xConstraint, p.y, p.z});
  } else if (p.x > _xConstraint) {
    t->SetLocalPosition({_xConstraint, p.y, p.z});
  }
}

void LeftRightCharacter::Prepare() {
  engine::Transform* t = transform();
  // Recorded once, so later levels start from the same place and not from where the last one
  // ended.
  if (startPos == Vector3(1.0f, 1.0f, 1.0f)) startPos = t->position();
  t->SetLocalPosition(startPos);
  t->SetRotation(engine::Quaternion::identity());
  m_levelEnding = false;
}

engine::Routine LeftRightCharacter::SetUpVector(Vector3 up) {
  // A squared gap of 0.1 is about 18 degrees; the rest is closed in one step after the loop.
  while ((transform()->up() - up).sqrMagnitude() > 0.1f) {
    transform()->SetUp(Vector3::Lerp(transform()->up(), up, std::min(1.0f, 10.0f * engine::Time::deltaTime())));
    co_await waitFrame;
  }
  transform()->SetUp(up);
}
