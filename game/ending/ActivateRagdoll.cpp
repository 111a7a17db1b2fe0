/*
 * Swaps the rider and the bike for loose copies at the same positions and remembers the copies in
 * lastRagdolls. SpawnRagdoll adds to that list, and Prepare, run by the level preparation event
 * while this object is enabled, destroys what is in it.
 */
#include "game/ending/ActivateRagdoll.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/ending/PoseCopy.h"

using engine::Vector3;

void ActivateRagdoll::Awake() {
  ClaimInstance();
  lastRagdolls.clear();
}

void ActivateRagdoll::OnEnable() { events.Subscribe(GameManager::OnPrepareLevel, this, &ActivateRagdoll::Prepare); }

void ActivateRagdoll::OnDisable() { events.Clear(); }

engine::GameObject* ActivateRagdoll::SpawnAt(const engine::GameObject* original, Vector3 position) {
  // Without a template there is no copy, yet SpawnRagdoll has already hidden the original by then.
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original, transform());
  copy->transform()->SetPosition(position);
  return copy;
}

void ActivateRagdoll::SpawnRagdoll(engine::Transform* _source, engine::Transform* _bike) {
  if (_source) {
    _source->gameObject()->SetActive(false);
    if (engine::GameObject* copy = SpawnAt(ragdoll.get(), _source->position())) {
      // The pose is set before the copy is switched on, so the copy becomes active already in the
      // rider's posture.
      SetRagdollRotations(copy, GetCharacterRotations(_source->gameObject()));
      copy->SetActive(true);
      if (auto* body = copy->GetComponentInChildren<engine::Rigidbody>())
        body->AddForce(Vector3::up() * 5.0f + Vector3::back() * 10.0f, engine::ForceMode::VelocityChange);
      lastRagdolls.push_back(copy);
    }
  }
  if (_bike) {
    _bike->gameObject()->SetActive(false);
    if (engine::GameObject* copy = SpawnAt(bike.get(), _bike->position())) {
      copy->SetActive(true);
      lastRagdolls.push_back(copy);
    }
  }
}

void ActivateRagdoll::Prepare() {
  for (const engine::Ref<engine::GameObject>& spawned : lastRagdolls)
    if (engine::GameObject* object = spawned.get()) Destroy(object);
  lastRagdolls.clear();
}
