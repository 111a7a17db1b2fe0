/*
 * Swaps the shared material of the lamp's meshes when the rider enters or leaves, and replays the
 * bursts each time. Start must run before the first exit, because the unlit look is remembered
 * there from the first mesh and later given to all of them. Going dark leaves the multiplier as it
 * is.
 */
#include "game/stack/LightBulbColor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

namespace {

bool IsRider(const engine::Collider* other) { return other && other->gameObject()->CompareTag("Player"); }

}  // namespace

void LightBulbColor::Start() {
  if (!m_lightbulbMesh.empty() && m_lightbulbMesh.front()) startMat = m_lightbulbMesh.front()->sharedMaterial;
}

bool LightBulbColor::lit() const {
  return !m_lightbulbMesh.empty() && m_lightbulbMesh.front() && m_lightbulbMesh.front()->sharedMaterial == m_lightMat;
}

void LightBulbColor::OnTriggerEnter(engine::Collider* other) {
  if (!IsRider(other)) return;
  // Only ever raised: a later, lower lamp keeps the better multiplier.
  if (GameManager* game = GameManager::Instance.get(); game && multiplyAmount >= 1) game->SetMultiply(multiplyAmount);
  ChangeColor(true);
}

void LightBulbColor::OnTriggerExit(engine::Collider* other) {
  // With the lamp at height 5, a rider leaving at 4 darkens it and one leaving at 6 keeps it lit.
  if (IsRider(other) && other->transform()->position().y < transform()->position().y) ChangeColor(false);
}

void LightBulbColor::ChangeColor(bool on) {
  for (const engine::Ref<engine::MeshRenderer>& renderer : m_lightbulbMesh)
    if (renderer) renderer->sharedMaterial = on ? m_lightMat : startMat;
  for (const engine::Ref<engine::ParticleSystem>& burst : ps)
    if (burst) burst->Play();
}
