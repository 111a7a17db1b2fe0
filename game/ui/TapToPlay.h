// TapToPlay: the touch area of the main menu. Holding the pointer on it, with no other UI element
// above it, starts the level and hides the area.
#pragma once

#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"

class TapToPlay : public engine::Behaviour {
 public:
  void Start();
  void Update();

 private:
  engine::Ref<GameManager> game;
};
