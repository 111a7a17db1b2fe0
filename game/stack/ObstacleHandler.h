// ObstacleHandler: sits on the rider and announces every obstacle hit through the class-wide
// event it inherits, so that the rider's motion and the sounds react without knowing each other.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/ObstacleHitEvent.h"

class ObstacleHandler : public engine::Behaviour, public ObstacleHitEvent {
 public:
  void HitObstacle() { OnHitObstacle.Raise(); }
};
