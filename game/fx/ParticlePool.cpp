/*
 * Awake fills the rings once, and each request turns one ring by a step and uses the copy it gets.
 * Emitters are moved and replayed, while number pop-ups are kept inactive, because enabling one is
 * what starts its animation. A ring with no source stays empty, and requests to it show nothing.
 */
#include "game/fx/ParticlePool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

void ParticlePool::Awake() {
  if (!ClaimInstance()) return;
  Fill(coinPool, coinPs.get());
  Fill(collectStackPool, collectStack.get());
  numbersPool.Reserve(static_cast<std::size_t>(poolSize));
  if (const ScaleUpOnEnable* source = numberPs.get()) {
    for (int i = 0; i < poolSize; ++i) {
      ScaleUpOnEnable* copy = engine::Instantiate(source, transform());
      copy->gameObject()->SetActive(false);
      numbersPool.Add(copy);
    }
  }
  Fill(obstaPool, obstaParticle.get());
}

void ParticlePool::Fill(PoolRing<engine::Ref<engine::ParticleSystem>>& pool, const engine::ParticleSystem* source) {
  pool.Reserve(static_cast<std::size_t>(poolSize));
  if (!source) return;
  for (int i = 0; i < poolSize; ++i) pool.Add(engine::Instantiate(source, transform()));
}

void ParticlePool::PlayFrom(PoolRing<engine::Ref<engine::ParticleSystem>>& pool, engine::Vector3 pos) {
  if (pool.empty()) return;
  if (engine::ParticleSystem* emitter = pool.Next().get()) {
    emitter->transform()->SetPosition(pos);
    emitter->Play();
  }
}

void ParticlePool::ObstaHit(engine::Vector3 pos) { PlayFrom(obstaPool, pos); }
void ParticlePool::CollectStack(engine::Vector3 pos) { PlayFrom(collectStackPool, pos); }
// Smoke and CollectStack turn the same ring, so both effects share its poolSize emitters.
void ParticlePool::Smoke(engine::Vector3 pos) { PlayFrom(collectStackPool, pos); }
void ParticlePool::CollectCoin(engine::Vector3 pos) { PlayFrom(coinPool, pos); }

void ParticlePool::Collect(engine::Vector3 pos) {
  if (!numbersPool.empty()) {
    if (ScaleUpOnEnable* popup = numbersPool.Next().get()) {
      popup->transform()->SetPosition(pos);
      popup->gameObject()->SetActive(true);
    }
  }
  // The coin is credited even if no pop-up could be shown; without a GameManager the credit is
  // dropped.
  if (GameManager* game = GameManager::Instance.get()) game->OnCoinCollect(1, false);
}
