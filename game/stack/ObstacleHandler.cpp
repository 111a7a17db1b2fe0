/*
 * Turns the rider's collisions into a lost piece or a lost level. A hit goes through HitObstacle,
 * which falls back to Crash when StackDown reports an empty stack; a fail layer goes straight to
 * Crash. Preparing a level shows the bike and figure again.
 */
#include "game/stack/ObstacleHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "game/core/GameManager.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/fx/ParticlePool.h"
#include "game/stack/StackManager.h"

namespace {

bool Playing() {
  const GameManager* game = GameManager::Instance.get();
  return game && !game->gameOver;
}

}  // namespace

void ObstacleHandler::Start() { rb = GetComponent<engine::Rigidbody>(); }

void ObstacleHandler::OnEnable() { events.Subscribe(GameManager::OnPrepareLevel, this, &ObstacleHandler::Prepare); }

void ObstacleHandler::OnDisable() { events.Clear(); }

void ObstacleHandler::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const int layer = collision.gameObject->layer;
  if (obstacleLayer.Contains(layer) && Playing()) {
    engine::Haptics::PlayPreset(engine::HapticPreset::RigidImpact);
    HitObstacle();
  }
  // Asked again because HitObstacle may already have ended the level, when one object is on both
  // layers.
  if (failLayer.Contains(layer) && Playing()) Crash();
}

void ObstacleHandler::HitObstacle() {
  OnHitObstacle.Raise();
  engine::Rigidbody* body = rb.get();
  if (body) body->SetVelocity(hitForce);
  StackManager* stack = stackManager.get();
  if (ParticlePool* effects = ParticlePool::Instance.get(); effects && stack && stack->topper)
    effects->ObstaHit(stack->topper->position());
  if (body) body->SetVelocity(hitForce);
  if (stack && stack->StackDown()) return;
  // Listeners of the hit event run before this and could have ended the level themselves.
  if (Playing()) Crash();
}

void ObstacleHandler::Crash() {
  if (GameManager* game = GameManager::Instance.get()) game->LevelFinish(false);
  if (ActivateRagdoll* ragdolls = ActivateRagdoll::Instance.get()) ragdolls->SpawnRagdoll(character.get(), bike.get());
}

void ObstacleHandler::Prepare() {
  if (engine::Transform* t = bike.get()) t->gameObject()->SetActive(true);
  if (engine::Transform* t = character.get()) t->gameObject()->SetActive(true);
}
