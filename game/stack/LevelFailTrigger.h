// LevelFailTrigger: a trigger volume that loses the level when the rider enters it, or, when not
// set to fail, starts the pulse of whatever enters it.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"

class LevelFailTrigger : public engine::Behaviour {
 public:
  bool fail = false;
  engine::LayerMask collisionLayer;

  void Start();
  void OnTriggerEnter(engine::Collider* other);

 private:
  engine::Ref<GameManager> game;
};
