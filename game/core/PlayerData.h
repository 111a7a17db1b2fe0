// PlayerData: the plain snapshot of the player profile that the save file holds.
// Its eleven fields, their names, types and order are the save file's member list.
#pragma once

#include <cstdint>

class Player;

class PlayerData {
 public:
  /// Copies every field from `player`; with no player, the profile of a first start.
  explicit PlayerData(const Player* player);

  std::int32_t level;
  std::int32_t highscore;
  std::int32_t coins;
  float maxEnergy;
  float energyFillrate;
  float maxSpeed;
  float acceleration;
  float deceleration;
  bool vibration;
  bool tutorialPlayed;
  std::int32_t failCounter;
};
