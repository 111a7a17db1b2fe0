// EnableOnTrigger: a trigger volume that fires the animation trigger "activate" when the rider
// enters it.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

class EnableOnTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> enableObject;  // kept for the scenes that set it; nothing reads it
  engine::LayerMask playerLayer;
  engine::Ref<engine::Animator> animator;

  void OnTriggerEnter(engine::Collider* other);

 private:
  int activateHash = engine::Animator::StringToHash("activate");
};
