// RagdollActivator: swaps a sitting character for a collapsing ragdoll when a level is failed,
// and back when the next one is prepared.
#pragma once

#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

/// The first one created; a later one destroys its own object.
class RagdollActivator : public engine::Behaviour,
                         public engine::SingleInstance<RagdollActivator, engine::InstancePolicy::KeepFirst> {
 public:
  engine::Ref<engine::GameObject> Ragdoll;  // template; moved to the character before copying
  engine::Ref<engine::GameObject> sittingCharacter;

  void Awake();
  void OnEnable();
  void OnDisable();
  void ActivateRagdoll();
  void Prepare();

  engine::GameObject* ragdollOut() const { return tmpRagdoll.get(); }

 private:
  engine::Ref<engine::GameObject> tmpRagdoll;
  engine::SubscriptionSet events;
};
