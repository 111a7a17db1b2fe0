// RemoveOnTriggerEnter: a trigger volume that hides its own object when touched; it stays hidden
// until something shows it again, such as a fresh layout.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

class RemoveOnTriggerEnter : public engine::Behaviour {
 public:
  engine::LayerMask collisionLayer;

  void OnTriggerEnter(engine::Collider* other);
};
