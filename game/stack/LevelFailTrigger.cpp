/*
 * Ends the level as lost, or enables the BtnPulse of the entering object, depending on fail.
 * Nothing happens once the game is over.
 */
#include "game/stack/LevelFailTrigger.h"

#include "engine/scene/GameObject.h"
#include "game/fx/BtnPulse.h"

void LevelFailTrigger::Start() { game = GameManager::Instance; }

void LevelFailTrigger::OnTriggerEnter(engine::Collider* other) {
  GameManager* g = game.get();
  if (!other || !collisionLayer.Contains(other->gameObject()->layer) || !g || g->gameOver) return;
  if (fail) {
    g->LevelFinish(false);
  } else if (BtnPulse* pulse = other->GetComponent<BtnPulse>()) {
    pulse->SetEnabled(true);
  }
}
