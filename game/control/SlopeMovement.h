// SlopeMovement: keeps a body at a fixed height above the ground under it, following the
// ground's height smoothly.
#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class SlopeMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _groundChecker;  // origin of the ground ray
  float GroundDistance = 0.0f;  // a fifth of the ground ray's length
  float slopeSpeed = 0.0f;      // how fast the height follows the ground, per second
  float groundOffset = 0.0f;    // height above the ground
  engine::LayerMask GroundLayer;

  void Update();

 private:
  engine::RaycastHit hit;
};
