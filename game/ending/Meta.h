// Meta: the finish line. Its win animation plays the line's particle effects and wins the level
// (ignored when the level is already over).
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"

class Meta : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

  void Start();
  /// Called from the scene: the finish line's trigger.
  void WinAnimation();

 private:
  engine::Routine MovePlayer();

  engine::Ref<GameManager> game;
};
