/*
 * Moves props back and forth by two methods. One keeps a growing path parameter and folds it into
 * a position between two boundaries; the other adds a signed step to its current position and
 * flips the sign at a limit.
 */
#include "game/props/PathMovers.h"

#include "engine/math/Mathf.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"

namespace {

constexpr float kMinPlatformSpeed = 1.0f, kMaxPlatformSpeed = 15.0f;

}  // namespace

void MoveBetweenPoints::OnEnable() { events.Subscribe(GameManager::OnLevelWin, this, &MoveBetweenPoints::LevelEnd); }

void MoveBetweenPoints::OnDisable() { events.Clear(); }

// Does nothing unless both boundaries are set.
void MoveBetweenPoints::PlaceAt(float fraction) {
  if (leftBoundary && rightBoundary)
    transform()->SetPosition(engine::Vector3::Lerp(leftBoundary->position(), rightBoundary->position(), fraction));
}

void MoveBetweenPoints::Start() {
  if (!randomStart) return;
  t = engine::Random::Range(0.0f, 1.0f);
  PlaceAt(t);
}

void MoveBetweenPoints::Update() {
  t += engine::Time::deltaTime() * moveSpeed;
  // Folds the growing t into 0 to 1 and back: 0.25 gives 0.25, 1.25 gives 0.75 on the return trip.
  PlaceAt(engine::Mathf::PingPong(t, 1.0f));
}

void MoveBetweenPoints::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && stopLayer.Contains(collision.gameObject->layer)) engine::Object::Destroy(this);
}

// Only a win stops it: after a fail the track keeps moving behind the retry screen.
void MoveBetweenPoints::LevelEnd() { engine::Object::Destroy(this); }

void MovingPlatform::Start() {
  startPosition = transform()->position();
  // The drawn value replaces the configured one; zero and negative speeds are redrawn too.
  if (speed < kMinPlatformSpeed) speed = engine::Random::Range(kMinPlatformSpeed, kMaxPlatformSpeed);
  _speed = engine::Random::value() < 0.5f ? -speed : speed;
}

void MovingPlatform::Update() {
  engine::Transform* t = transform();
  t->SetPosition(t->position() + movingVector * (_speed * engine::Time::deltaTime()));
  const engine::Vector3 p = t->position();
  const float reach = static_cast<float>(maxDeltaMovement);
  if (p.x < startPosition.x - reach) {
    // Put back on the limit before turning: left outside, a shorter next step could fail to get
    // back in and flip the direction again. A start at x = 10 turns at 4 and 16.
    t->SetPosition({startPosition.x - reach, p.y, p.z});
    _speed = -_speed;
  } else if (p.x > startPosition.x + reach) {
    t->SetPosition({startPosition.x + reach, p.y, p.z});
    _speed = -_speed;
  }
}
