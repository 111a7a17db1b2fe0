// Player: the profile component, the only game state that survives between runs.
// GameManager loads it on creation and saves it when a level finishes.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class Player : public engine::Behaviour {
 public:
  std::int32_t level = 1;
  std::int32_t highscore = 0;
  std::int32_t coins = 0;
  float maxEnergy = 0.0f;
  float energyFillrate = 0.0f;
  float maxSpeed = 0.0f;
  float acceleration = 0.0f;
  float deceleration = 0.0f;
  bool vibration = false;
  bool tutorialPlayed = false;
  std::int32_t failCounter = 0;

  void SavePlayer() const;
  /// Fills every field from the save file; with no valid profile, the defaults of a first
  /// start, except that tutorialPlayed keeps its value.
  void LoadPlayer();
};
