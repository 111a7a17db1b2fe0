#include "game/ending/LevelEndingMultiplier.h"

#include <string>

#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

namespace {

constexpr int kBlinkChanges = 20;
const engine::Seconds kBlinkPause{0.2f};

}  // namespace

void LevelEndingMultiplier::SetUp(bool /*activateCollectible*/) {
  // The label is a child of a non-uniformly scaled box that stands on its side for the reader:
  // its y faces the box's depth and its z the box's height, hence the swapped inverse.
  const engine::Vector3 s = transform()->localScale();
  if (textLabel) {
    textLabel->transform()->SetLocalScale({1.0f / s.x, 1.0f / s.z, 1.0f / s.y});
    textLabel->text = "x" + std::to_string(multiplyAmount);
  }
  if (mesh) {
    mesh->material();  // makes the renderer's own copy if the builder has not yet
    mat = mesh->sharedMaterial;
  }
  if (collectible) collectible->SetActive(false);
}

void LevelEndingMultiplier::Collision() { StartCoroutine(BlinkColor()); }

void LevelEndingMultiplier::OnCollisionEnter(const engine::Collision& other) {
  if (!other.gameObject || !playerLayer.Contains(other.gameObject->layer) || blink) return;
  // Only a landing counts: a rider meeting the step from the side or below may land later.
  if (other.transform->position().y > transform()->position().y) StartCoroutine(BlinkColor());
}

engine::Routine LevelEndingMultiplier::BlinkColor() {
  GameManager* game = GameManager::Instance.get();
  if (!game || game->gameOver) co_return;
  blink = true;
  game->SetMultiply(multiplyAmount);
  // Every step touched in this frame has raised the multiplier by now; only the highest finishes.
  co_await engine::EndOfFrame{};
  game = GameManager::Instance.get();
  if (!game || game->lvlMultiplier != multiplyAmount) co_return;
  game->LevelFinish(true);
  for (int i = 0; i < kBlinkChanges; ++i) {
    if (mesh) mesh->sharedMaterial = i % 2 == 0 ? mat : white;
    co_await kBlinkPause;
  }
}
