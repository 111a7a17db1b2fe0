// ScaleUpOnCoinCollect: the coin counter's pop on every credit: from tiny to a peak and back to
// normal size, stepping once per frame. A credit during a pop is ignored.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"

class ScaleUpOnCoinCollect : public engine::Behaviour {
 public:
  float scaleSpeed = 0.0f;  // scale change per second
  float maxScale = 1.5f;

  void OnEnable();
  void OnDisable();

 private:
  void Pop();
  engine::Routine ScaleUpDown();

  engine::EndOfFrame waitFrame;
  engine::Coroutine coro;
  engine::Vector3 scaleVector = engine::Vector3::one();
  engine::SubscriptionSet events;
};
