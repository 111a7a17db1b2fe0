/*
 * Looks up the game manager once, at Start; without one, WinAnimation still plays the particles
 * but finishes no level.
 */
#include "game/ending/Meta.h"

void Meta::Start() { game = GameManager::Instance; }

void Meta::WinAnimation() {
  StartCoroutine(MovePlayer());
  for (const engine::Ref<engine::ParticleSystem>& effect : particles)
    if (engine::ParticleSystem* emitter = effect.get()) emitter->Play();
  if (GameManager* g = game.get()) g->LevelFinish(true);
}

engine::Routine Meta::MovePlayer() { co_await engine::NextFrame{}; }
