// StairClimb: lifts a rigid body over low steps in front of it. A step is something the lower
// ray meets and the upper one does not; it is looked for straight ahead and to both front sides.
#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

class StairClimb : public engine::Behaviour {
 public:
  engine::LayerMask groundLayer;
  engine::Ref<engine::GameObject> stepRayUpper;
  engine::Ref<engine::GameObject> stepRayLower;
  float stepHeight = 0.3f;  // climbing speed, units per second
  float stepSmooth = 2.0f;  // kept for scenes that set it
  float maxDist = 0.0f;     // length of the step rays

  void Awake();
  void FixedUpdate();

 private:
  engine::Ref<engine::Rigidbody> rb;
};
