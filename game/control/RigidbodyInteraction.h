// RigidbodyInteraction: lets a capsule-mover character shove the loose rigid bodies it walks
// into, but not those it steps down onto.
#pragma once

#include <cstdint>

#include "engine/physics/ControllerColliderHit.h"
#include "engine/scene/Component.h"

class RigidbodyInteraction : public engine::Behaviour {
 public:
  /// Speed given to a pushed body per unit of the push direction.
  std::int32_t pushPower = 1;

  void OnControllerColliderHit(const engine::ControllerColliderHit& hit);
};
