/*
 * Eases objects toward a goal by covering a fraction of the remaining distance per frame, so they
 * slow as they near it; one mover has an arrival step, the other just keeps closing in.
 */
#include "game/props/ApproachMovers.h"

#include "engine/runtime/Time.h"

namespace {

// Compared with a squared distance, so arrival means within about 0.032 units.
constexpr float kReachedSquared = 0.001f;

}  // namespace

void MoveToTarget::MoveObject() { move = true; }

void MoveToTarget::Update() {
  if (!move || !target) return;
  engine::Transform* t = transform();
  t->SetPosition(engine::Vector3::Lerp(t->position(), target->position(), engine::Time::deltaTime() * speed));
  if ((t->position() - target->position()).sqrMagnitude() >= kReachedSquared) return;
  for (const engine::Ref<engine::GameObject>& object : disableOnReach)
    if (object) object->SetActive(false);
  // Cleared so that enabling the object again does not resume the glide by itself.
  move = false;
  gameObject()->SetActive(stayActive);
}

void MoveUp::OnEnable() { startPos = transform()->position(); }

void MoveUp::Update() {
  engine::Transform* t = transform();
  const engine::Vector3 top = startPos + engine::Vector3(0, dy, 0);
  if (t->position().y < top.y) t->SetPosition(engine::Vector3::Lerp(t->position(), top, engine::Time::deltaTime() * moveSpeed));
}
