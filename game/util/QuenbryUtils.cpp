/*
 * Works out launch velocities, sampled flight paths, arcs, circle points and decaying waves, and
 * turns touch movement into steering input. The motion formulas keep nothing between calls, while
 * GetMouseInput writes its latest reading to static fields. Bump is a coroutine that rescales a
 * transform over many frames, and the two setting getters write a default on first use.
 */
#include "game/util/QuenbryUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/services/PlayerPrefs.h"

namespace Quenbry::Utils {

using engine::Vector3;

engine::Vector2 QuenbryUtils::lastPos;
float QuenbryUtils::xMovement = 0.0f;
float QuenbryUtils::yMovement = 0.0f;

namespace {

// Single precision on purpose: the arcs must match what the designers tuned against.
constexpr float kDegToRad = 3.14159265f / 180.0f;

}  // namespace

void QuenbryUtils::Awake() {
  ClaimInstance();
}

Vector3 QuenbryUtils::BallisticVel(Vector3 startPosition, Vector3 Target, float angle) {
  Vector3 dir = Target - startPosition;
  const float h = dir.y;
  dir.y = 0.0f;
  float dist = dir.magnitude();
  const float a = angle * kDegToRad;
  // Lifting the flat direction by dist * tan(a) tilts it to the launch angle. This needs the
  // purely horizontal distance, so it comes before the height term is added to dist.
  dir.y = dist * std::tan(a);
  dist += h / std::tan(a);
  // For a target at the same height this is the range formula: 10 units away at 45 degrees under
  // gravity of 10 gives sqrt(10 * 10 / 1) = 10. A negative value under the root gives NaN.
  const float speed = std::sqrt(dist * engine::Physics::gravity().magnitude() / std::sin(2.0f * a));
  return dir.normalized() * speed;
}

Vector3 QuenbryUtils::BallisticVel(Vector3 Target, float angle) { return BallisticVel(Vector3::zero(), Target, angle); }

Vector3 QuenbryUtils::FutureRigidbodyPosition(float time, Vector3 velocity, Vector3 startPosition) {
  return startPosition + velocity * time;
}

std::vector<Vector3> QuenbryUtils::Plot(const engine::Rigidbody& body, Vector3 pos, Vector3 velocity,
                                        std::int32_t steps, std::int32_t amount) const {
  // The product is taken in 64 bits because two large 32-bit counts could overflow; a zero or
  // negative product gives an empty result.
  const std::int64_t count = static_cast<std::int64_t>(steps) * amount;
  std::vector<Vector3> result(count > 0 ? static_cast<std::size_t>(count) : 0u);
  const float dt = engine::Time::fixedDeltaTime() / static_cast<float>(engine::Physics::defaultSolverVelocityIterations());
  // moveStep is a displacement per sub-step, not a velocity, so gravity enters multiplied by dt
  // twice.
  const Vector3 gravityStep = engine::Physics::gravity() * dt * dt;
  const float damping = 1.0f - dt * body.drag;
  Vector3 moveStep = velocity * dt;
  Vector3 p = pos;
  auto subStep = [&] {
    moveStep = (moveStep + gravityStep) * damping;
    p = p + moveStep;
  };
  // Each batch first advances the path through a random gap without recording it, then stores one
  // point per sub-step. Position and movement carry over, so all batches lie on one continuous
  // path.
  for (std::int32_t b = 0; b < amount; ++b) {
    // The bound is drawn afresh before every comparison.
    for (int j = 0; j < engine::Random::Range(40, 80); ++j) subStep();
    for (std::int32_t k = 0; k < steps; ++k) {
      subStep();
      // With 10 steps, batch 2 fills slots 20 to 29.
      result[static_cast<std::size_t>(b) * static_cast<std::size_t>(steps) + static_cast<std::size_t>(k)] = p;
    }
  }
  return result;
}

std::array<float, 2> QuenbryUtils::GetMouseInput() {
  if (engine::Input::GetMouseButton(0)) {
    // A held button without a touch (a mouse the input does not turn into a finger) reads as still.
    const engine::Vector2 delta = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).deltaPosition
                                                                   : engine::Vector2::zero();
    xMovement = delta.x;
    yMovement = delta.y;
  } else {
    xMovement = 0.0f;
    yMovement = 0.0f;
    lastPos = engine::Vector2::zero();
  }
  return {xMovement, yMovement};
}

float QuenbryUtils::DampedSineWave(float t, float decayRate, float swingMultiply, float omega) {
  return std::exp(-t * decayRate) * std::cos(t * swingMultiply + omega);
}

long long QuenbryUtils::RandomEnumValue(std::type_index type) {
  const engine::EnumInfo* info = engine::FindEnumInfo(type);
  if (!info || info->values.empty()) {
    engine::Log::Error("RandomEnumValue: the enumeration is not registered; returning 0");
    return 0;
  }
  std::vector<long long> values;
  values.reserve(info->values.size());
  for (const auto& [name, value] : info->values) values.push_back(value);
  // Sorting makes an index stand for the same value whatever order the registry lists the names
  // in.
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
}

engine::Routine QuenbryUtils::Bump(float _maxScale, engine::Transform* transform, float scaleSpeed, float delayTimer) {
  if (!transform) co_return;
  // The transform may be destroyed while the routine is suspended, so after each wait the
  // reference is tested again before use.
  engine::Ref<engine::Transform> target = transform;
  const float minScale = 1.0f;
  // Taken before the delay, so this is the scale that the growth is measured against and that the
  // end restores, even if something rescales the transform meanwhile.
  const Vector3 base = transform->localScale();
  co_await engine::Seconds{delayTimer};
  // Only x is compared, as every axis moves in proportion to base. With base.x = 2 and _maxScale =
  // 1.5, growth stops on the first frame at 3 or more.
  while (target && target->localScale().x < _maxScale * base.x) {
    target->SetLocalScale(target->localScale() + base * (engine::Time::deltaTime() * scaleSpeed));
    co_await engine::EndOfFrame{};
  }
  while (target && target->localScale().x > minScale * base.x) {
    target->SetLocalScale(target->localScale() - base * (engine::Time::deltaTime() * scaleSpeed));
    co_await engine::EndOfFrame{};
  }
  // The last shrinking step usually lands a little below the base scale, so it is set exactly
  // here.
  if (target) target->SetLocalScale(base);
}

Vector3 QuenbryUtils::Parabola(Vector3 start, Vector3 end, float height, float t) {
  // Zero at x = 0 and x = 1, and equal to height at 0.5. For height 3 and x = 0.25 it gives 3 -
  // 0.75 = 2.25.
  auto f = [height](float x) { return height * 4.0f * x - height * 4.0f * x * x; };
  const Vector3 m = Vector3::Lerp(start, end, t);
  const float y = f(t) + engine::Mathf::Lerp(start.y, end.y, t);
  return {m.x, y, m.z};
}

Vector3 QuenbryUtils::Circle(float angle, Vector3 _center, float radius) {
  const float a = angle * kDegToRad;
  // Sine drives x and cosine y, which puts angle 0 at the top; radius 2 at 90 degrees lands 2
  // units to the +x side.
  return {_center.x + std::sin(a) * radius, _center.y + std::cos(a) * radius, _center.z};
}

std::int32_t QuenbryUtils::GetIntPlayerPref(const std::string& key, std::int32_t value) {
  // Once stored, the first default wins over a different one passed by later calls.
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, value);
  return engine::PlayerPrefs::GetInt(key, value);
}

float QuenbryUtils::GetFloatPlayerPref(const std::string& key, float value) {
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetFloat(key, value);
  return engine::PlayerPrefs::GetFloat(key, value);
}

}  // namespace Quenbry::Utils
