/*
 * Calls Play or Stop only when the loop's state differs from the wanted one, so a running loop is
 * not restarted every frame.
 */
#include "game/control/PedalSound.h"

void PedalSound::Update() {
  if (!loop) return;
  const GameManager* game = GameManager::Instance.get();
  const bool pedalling = game && !game->gameOver && rider && rider->m_move && !rider->flying();
  if (pedalling && !loop->isPlaying()) loop->Play();
  if (!pedalling && loop->isPlaying()) loop->Stop();
}
