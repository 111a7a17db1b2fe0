// ParticlePool: the single pool of ready-made effects: emitters for obstacle hits, pickups and
// coins, and number pop-ups. Every request reuses the oldest copy; nothing is created in play.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/fx/PoolRing.h"
#include "game/fx/ScaleUpOnEnable.h"

/// The first pool created; a later one destroys its own object.
class ParticlePool : public engine::Behaviour,
                     public engine::SingleInstance<ParticlePool, engine::InstancePolicy::KeepFirst> {
 public:
  engine::Ref<engine::ParticleSystem> collectStack;
  engine::Ref<ScaleUpOnEnable> numberPs;
  engine::Ref<engine::ParticleSystem> obstaParticle;
  engine::Ref<engine::ParticleSystem> coinPs;

  void Awake();

  // Positions are world positions.
  void ObstaHit(engine::Vector3 pos);
  /// A number pop-up at pos, and one coin credited without the flying image.
  void Collect(engine::Vector3 pos);
  void CollectStack(engine::Vector3 pos);
  void Smoke(engine::Vector3 pos);
  void CollectCoin(engine::Vector3 pos);
  void ShowImage() {}

  // What the pools hold, for tests and benchmarks.
  const PoolRing<engine::Ref<engine::ParticleSystem>>& obstacleEmitters() const { return obstaPool; }
  const PoolRing<engine::Ref<engine::ParticleSystem>>& pickupEmitters() const { return collectStackPool; }
  const PoolRing<engine::Ref<ScaleUpOnEnable>>& numberPopups() const { return numbersPool; }

 private:
  static void PlayFrom(PoolRing<engine::Ref<engine::ParticleSystem>>& pool, engine::Vector3 pos);
  void Fill(PoolRing<engine::Ref<engine::ParticleSystem>>& pool, const engine::ParticleSystem* source);

  PoolRing<engine::Ref<engine::ParticleSystem>> collectStackPool;
  PoolRing<engine::Ref<ScaleUpOnEnable>> numbersPool;
  PoolRing<engine::Ref<engine::ParticleSystem>> obstaPool;
  std::int32_t poolSize = 10;
  PoolRing<engine::Ref<engine::ParticleSystem>> coinPool;
};
