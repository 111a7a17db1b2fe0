// CameraShake: a quarter-second shake of the camera when a level is won, around the camera's
// place at that moment, back to exactly that place afterwards.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

class CameraShake : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> camTransform;  // empty: this object
  float shakeDuration = 0.0f;  // seconds left
  float shakeAmount = 0.005f;  // radius of the offset
  float decreaseFactor = 1.0f;

  void Awake();
  void Start();
  void OnEnable();
  void OnDisable();
  void Update();

 private:
  void WinGoal();

  engine::Ref<GameManager> game;
  engine::Vector3 originalPos;
  engine::SubscriptionSet events;
};
