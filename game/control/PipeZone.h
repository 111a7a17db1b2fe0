// PipeZone: the trigger volume of a pipe section, from its entry to its exit. Tells a rider that
// can ride pipes when it comes in and when it leaves.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class PipeZone : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other);
  void OnTriggerExit(engine::Collider* other);
};
