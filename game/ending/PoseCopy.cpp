/*
 * Carries a pose between two hierarchies as a flat list matched by index alone, so both must list
 * their transforms in the same order.
 */
#include "game/ending/PoseCopy.h"

#include <algorithm>

#include "engine/scene/Transform.h"

std::vector<engine::Quaternion> GetCharacterRotations(const engine::GameObject* g) {
  std::vector<engine::Quaternion> rotations;
  if (!g) return rotations;
  for (const engine::Transform* t : g->GetComponentsInChildren<engine::Transform>()) rotations.push_back(t->rotation());
  return rotations;
}

void SetRagdollRotations(const engine::GameObject* ragdoll, const std::vector<engine::Quaternion>& targetRotations) {
  if (!ragdoll) return;
  const std::vector<engine::Transform*> bones = ragdoll->GetComponentsInChildren<engine::Transform>();
  const std::size_t count = std::min(bones.size(), targetRotations.size());
  // Parents come before their children, so no later write to a parent turns a bone already set.
  for (std::size_t i = 0; i < count; ++i) bones[i]->SetRotation(targetRotations[i]);
}
