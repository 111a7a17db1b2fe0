/*
 * Awake fixes the speed and the base scale that ScaleUpDown measures against. The coroutine waits
 * out the delay, grows to the peak, then shrinks unless stayThick is set, and applies the force
 * last.
 */
#include "game/fx/ScaleUpOnEnable.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void ScaleUpOnEnable::Awake() {
  if (m_speed > 0.0f) scaleSpeed = m_speed;
  scaleVector = dontUseStartScale ? Vector3::one() : transform()->localScale();
}

void ScaleUpOnEnable::OnEnable() { StartCoroutine(ScaleUpDown()); }

void ScaleUpOnEnable::OnDisable() {
  if (coro) StopCoroutine(coro);
  coro = {};
}

void ScaleUpOnEnable::Scale() { coro = StartCoroutine(ScaleUpDown()); }

engine::Routine ScaleUpOnEnable::ScaleUpDown() {
  engine::Transform* t = transform();
  if (disable) {
    // These values replace the configured peak, so a pooled pop-up shrinks to nothing.
    _minScale = 0.0f;
    _maxScale = 1.3f;
  }
  if (dontUseStartScale) t->SetLocalScale(Vector3::one() * startScale);
  co_await engine::Seconds{delayTimer};
  // With a base scale of 2 and _maxScale 1.7, growth stops once x reaches 3.4.
  while (t->localScale().x < _maxScale * scaleVector.x) {
    t->SetLocalScale(t->localScale() + scaleVector * (scaleSpeed * engine::Time::fixedDeltaTime()));
    co_await waitFrame;
  }
  if (disable) co_await engine::Seconds{0.2f};
  if (!stayThick) {
    while (t->localScale().x > _minScale * scaleVector.x) {
      t->SetLocalScale(t->localScale() - scaleVector * (scaleSpeed * engine::Time::fixedDeltaTime()));
      co_await waitFrame;
    }
    // Removes the overshoot, and gives a vanished pop-up its base size back.
    t->SetLocalScale(scaleVector);
  }
  if (disable) gameObject()->SetActive(false);
  if (engine::Rigidbody* body = rb.get()) body->AddForce(force, engine::ForceMode::VelocityChange);
}
