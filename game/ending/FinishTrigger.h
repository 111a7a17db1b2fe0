// FinishTrigger: a trigger volume that runs its bound calls when the rider enters it, so a
// scene can start the finish line's win animation without an animation event.
#pragma once

#include "engine/assets/BoundCall.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

class FinishTrigger : public engine::Behaviour {
 public:
  engine::LayerMask playerLayer;
  engine::CallList onEnter;

  void OnTriggerEnter(engine::Collider* other);
};
