/*
 * Builds a ring of inactive copies up front and, for each pickup, puts the next one in the piece's
 * place and passes it to StackManager, which runs the pull and counts the piece.
 */
#include "game/stack/MagnetManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/stack/StackManager.h"

namespace {
constexpr int kCopies = 5;
}

void MagnetManager::Awake() {
  ClaimInstance();
  deformPool.Reserve(kCopies);
  const DeformCollectible* source = deformCollectible.get();
  if (!source) return;
  for (int i = 0; i < kCopies; ++i) {
    DeformCollectible* copy = engine::Instantiate(source, transform());
    // The copy takes its own mesh now, not at its first pull in play.
    if (engine::MagnetDeformer* magnet = copy->magnet.get()) magnet->Deform();
    copy->gameObject()->SetActive(false);
    deformPool.Add(copy);
  }
}

void MagnetManager::SpawnDeformable(engine::Transform* collectible) {
  StackManager* stack = StackManager::Instance.get();
  // Checked before the piece is hidden, so that without a running stack or any copies it stays
  // visible.
  if (!stack || !stack->enabled() || !collectible || deformPool.empty()) return;
  collectible->gameObject()->SetActive(false);
  DeformCollectible* copy = deformPool.Next().get();
  if (!copy) return;
  copy->transform()->SetPosition(collectible->position());
  // Zeroed before the copy is shown, so that it does not appear already bent.
  if (engine::MagnetDeformer* magnet = copy->magnet.get()) magnet->strength = 0.0f;
  copy->gameObject()->SetActive(true);
  stack->MoveMagnet(copy->magnet.get(), copy->collectible.get());
}
