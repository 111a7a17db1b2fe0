/*
 * Hides the listed objects at start, then on the rider's first entry shows them and runs one glide
 * coroutine for each that has a target. An object without a target just appears in place.
 */
#include "game/stack/MoveOnTriggerEnter.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace {

// Close enough to stop: the glide slows as it nears and is never snapped onto the target.
constexpr float kArrivedSquared = 0.1f;

}  // namespace

void MoveOnTriggerEnter::Start() {
  for (const engine::Ref<engine::Transform>& object : m_objects)
    if (object) object->gameObject()->SetActive(false);
}

void MoveOnTriggerEnter::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player") || started) return;
  started = true;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    if (!m_objects[i]) continue;
    m_objects[i]->gameObject()->SetActive(true);
    if (i < targets.size() && targets[i]) StartCoroutine(MoveToTarget(m_objects[i], targets[i]));
  }
}

// The references are taken by value so that they live in the coroutine, and are tested every frame
// in case either object is gone. At 0.02 s frames each step covers a fifth of the remaining way,
// so from distance 1 the glide ends after six steps, about 0.26 short.
engine::Routine MoveOnTriggerEnter::MoveToTarget(engine::Ref<engine::Transform> go, engine::Ref<engine::Transform> t) {
  while (go && t && (go->position() - t->position()).sqrMagnitude() > kArrivedSquared) {
    go->SetPosition(engine::Vector3::Lerp(go->position(), t->position(), engine::Time::deltaTime() * speed));
    co_await waitFrame;
  }
}
