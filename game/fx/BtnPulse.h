// BtnPulse: pulses its object's size between two ratios by a fixed step per frame, optionally
// holding at the top for a while after a number of pulses (and hiding, as a combo prompt).
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class BtnPulse : public engine::Behaviour {
 public:
  bool combo = false;  // start from size 0 on every enable, hide after each pause
  float approachSpeed = 0.02f;  // ratio change per frame
  float growthBound = 2.0f;
  float shrinkBound = 0.5f;
  float currentRatio = 1.0f;
  bool wait = false;
  std::int32_t waitCounter = 3;  // pulses before a pause
  float waitSeconds = 2.0f;
  bool otherScale = false;  // base scale is the object's scale on enable, not (1, 1, 1)

  void Awake();
  void OnEnable();
  void Update();

 private:
  void StepToward(float bound);

  std::int32_t counter = 0;
  engine::Ref<engine::GameObject> targetObject;
  bool grow = true;
  bool shrink = false;
  float epsilon = 0.01f;
  float timer = 0.0f;
  engine::Vector3 scaleVector = engine::Vector3::one();
};
