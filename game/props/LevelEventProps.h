// Props that react to the level events: one put back where it stood on every preparation, and
// two that hide their object, on the level's end or on its preparation.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Ref.h"

class ResetPositionOnPrepareLevel : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;  // required

  void OnEnable();
  void OnDisable();

 private:
  void Prepare();

  // (1, 1, 1) marks a position not taken yet.
  engine::Vector3 startPos{1, 1, 1};
  engine::SubscriptionSet events;
};

class DisableOnLevelEnd : public engine::Behaviour {
 public:
  void OnEnable();
  void OnDisable();

 private:
  void LevelEnd();

  engine::SubscriptionSet events;
};

class DisableOnPrepareLevel : public engine::Behaviour {
 public:
  void OnEnable();
  void OnDisable();

 private:
  void Disable();

  engine::SubscriptionSet events;
};
