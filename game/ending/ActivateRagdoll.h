// ActivateRagdoll: the crash. Replaces the rider and the bike by loose physics copies, the rider
// flung up and back, and clears every copy away when the next level is prepared.
#pragma once

#include <vector>

#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/Transform.h"

/// The most recently created one.
class ActivateRagdoll : public engine::Behaviour,
                        public engine::SingleInstance<ActivateRagdoll, engine::InstancePolicy::KeepLast> {
 public:
  engine::Ref<engine::GameObject> ragdoll;  // template, stored inactive
  engine::Ref<engine::GameObject> bike;     // template, stored inactive

  void Awake();
  void OnEnable();
  void OnDisable();
  /// Hides the rider figure and the bike and puts their loose copies in their places.
  void SpawnRagdoll(engine::Transform* _source, engine::Transform* _bike);

  const std::vector<engine::Ref<engine::GameObject>>& spawned() const { return lastRagdolls; }

 private:
  void Prepare();
  engine::GameObject* SpawnAt(const engine::GameObject* original, engine::Vector3 position);

  std::vector<engine::Ref<engine::GameObject>> lastRagdolls;
  engine::SubscriptionSet events;
};
