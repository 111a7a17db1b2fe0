// MoveToCorner: a coin image that flies from the middle of its panel to the coin counter and
// credits one coin on arrival. At a level's end it first bursts to a random point and rests.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"

class MoveToCorner : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> target;  // the counter; shares the parent space of `rect`
  float speed = 0.0f;                         // panel units per second
  engine::Ref<engine::RectTransform> rect;    // the element that moves

  void Awake();
  void Start();
  /// Every enable starts a new flight.
  void OnEnable();
  void Update();

 private:
  engine::Vector3 m_target;
  float timer = 0.0f;
  engine::Vector3 randomPos;
  engine::Ref<GameManager> game;
};
