/*
 * Polls the profile's level each frame and rewrites the labels when it differs from the last one
 * shown: level 7 gives "Level 7", "7" and "8".
 */
#include "game/ui/LevelLabels.h"

#include <string>

#include "game/core/GameManager.h"
#include "game/core/Player.h"

void LevelLabels::Update() {
  GameManager* game = GameManager::Instance.get();
  if (!game || !game->player) return;
  const std::int32_t level = game->player->level;
  if (level == shown) return;
  shown = level;
  if (caption) caption->text = "Level " + std::to_string(level);
  if (currentLevel) currentLevel->text = std::to_string(level);
  if (nextLevel) nextLevel->text = std::to_string(level + 1);
}
