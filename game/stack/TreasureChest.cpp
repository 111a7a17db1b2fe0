#include "game/stack/TreasureChest.h"

#include "engine/scene/GameObject.h"

void TreasureChest::Start() { game = GameManager::Instance; }

void TreasureChest::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player") || !game || game->gameOver) return;
  OpenChest();
}

void TreasureChest::OpenChest() {
  // Credited while the level still runs, so the coins count toward the bonus of this level.
  game->OnCoinCollect(amountOfCoins, true);
  game->LevelFinish(true);
  if (anim) anim->SetBool(openKey, true);
}
