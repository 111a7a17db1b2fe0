// Props that turn: spinning on every physics step, or tilting about their own x axis to face a
// target.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class Rotate : public engine::Behaviour {
 public:
  engine::Vector3 directionVector;  // degrees per second per local axis at speed 1
  float speed = 1.0f;
  bool fixOneAxis = false;  // turn about the vertical only
  bool optionTwo = false;   // with fixOneAxis: stand upright while turning

  void FixedUpdate();

 private:
  float y = 0.0f;  // the last vertical angle read, degrees
};

class LookAtTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // required

  void Update();
};
