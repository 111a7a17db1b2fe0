// MagnetManager: the single keeper of the magnet copies. Each collected piece is replaced by the
// next copy of a ring of five, which the stack then pulls in; a pickup creates nothing.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/Transform.h"
#include "game/fx/PoolRing.h"
#include "game/stack/DeformCollectible.h"

/// The most recently created one.
class MagnetManager : public engine::Behaviour,
                      public engine::SingleInstance<MagnetManager, engine::InstancePolicy::KeepLast> {
 public:
  engine::Ref<DeformCollectible> deformCollectible;  // template of the copies

  void Awake();
  /// Hides the piece and hands the next copy, placed where the piece is, to the stack.
  void SpawnDeformable(engine::Transform* collectible);

  const PoolRing<engine::Ref<DeformCollectible>>& copies() const { return deformPool; }

 private:
  PoolRing<engine::Ref<DeformCollectible>> deformPool;
};
