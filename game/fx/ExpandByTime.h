// ExpandByTime: while a level is played, grows its object toward a target scale, then removes
// itself and leaves the object at its last scale.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"

class ExpandByTime : public engine::Behaviour {
 public:
  float growSpeed = 0.0f;
  engine::Vector3 scaleVector;  // growth per second at growSpeed 1, per axis
  engine::Vector3 maxScale;

  void Start();
  void Update();

 private:
  engine::Ref<GameManager> game;
};
