/*
 * Builds the snapshot from a live player or, for null, from first-start values: level 1, vibration
 * on, the rest zero or false. Those values also stand in when Player::LoadPlayer gets no profile.
 */
#include "game/core/PlayerData.h"

#include "game/core/Player.h"

PlayerData::PlayerData(const Player* player)
    : level(player ? player->level : 1),
      highscore(player ? player->highscore : 0),
      coins(player ? player->coins : 0),
      maxEnergy(player ? player->maxEnergy : 0.0f),
      energyFillrate(player ? player->energyFillrate : 0.0f),
      maxSpeed(player ? player->maxSpeed : 0.0f),
      acceleration(player ? player->acceleration : 0.0f),
      deceleration(player ? player->deceleration : 0.0f),
      vibration(player ? player->vibration : true),
      tutorialPlayed(player ? player->tutorialPlayed : false),
      failCounter(player ? player->failCounter : 0) {}
