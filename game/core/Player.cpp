/*
 * Moves the profile between this component and SaveSystem. Saving hands over the whole component;
 * loading first settles on one PlayerData, saved or default, and then copies it field by field, so
 * a new field needs a line in LoadPlayer too.
 */
#include "game/core/Player.h"

#include "game/core/SaveSystem.h"

void Player::SavePlayer() const { SaveSystem::SavePlayer(*this); }

void Player::LoadPlayer() {
  const std::optional<PlayerData> saved = SaveSystem::LoadPlayer();
  PlayerData profile = saved.value_or(PlayerData(nullptr));
  if (!saved) profile.tutorialPlayed = tutorialPlayed;  // a failed load keeps the scene's value
  level = profile.level;
  highscore = profile.highscore;
  coins = profile.coins;
  maxEnergy = profile.maxEnergy;
  energyFillrate = profile.energyFillrate;
  maxSpeed = profile.maxSpeed;
  acceleration = profile.acceleration;
  deceleration = profile.deceleration;
  vibration = profile.vibration;
  tutorialPlayed = profile.tutorialPlayed;
  failCounter = profile.failCounter;
}
