// MoveOnTriggerEnter: hidden objects that appear when the rider first enters the volume and
// glide each to its own target point.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class MoveOnTriggerEnter : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> m_objects;
  std::vector<engine::Ref<engine::Transform>> targets;  // entry i is where m_objects entry i goes

  void Start();
  void OnTriggerEnter(engine::Collider* other);

 private:
  engine::Routine MoveToTarget(engine::Ref<engine::Transform> go, engine::Ref<engine::Transform> t);

  float speed = 10.0f;  // interpolation rate per second
  engine::EndOfFrame waitFrame;
  bool started = false;
};
