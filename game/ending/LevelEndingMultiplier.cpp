#include "game/ending/LevelEndingMultiplier.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

namespace {

constexpr int kBlinkChanges = 20;
const engine::Seconds kBlinkPause{0.2f};

// The highest step claimed in the current frame of one controller. Kept apart from lvlMultiplier:
// lamps may have raised that above the step the rider lands on, which must still end the level.
struct FrameClaim {
  engine::ObjectHandle game;
  int frame = -1;
  std::int32_t best = 0;
};
FrameClaim g_claim;

void Claim(const GameManager& game, std::int32_t amount) {
  const int frame = engine::Time::frameCount();
  if (g_claim.game == game.handle() && g_claim.frame == frame) {
    g_claim.best = std::max(g_claim.best, amount);
  } else {
    g_claim = {game.handle(), frame, amount};
  }
}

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
    run.mat = mesh->sharedMaterial;
  }
  if (collectible) collectible->SetActive(false);
}

void LevelEndingMultiplier::Collision() { StartCoroutine(BlinkColor()); }

void LevelEndingMultiplier::OnCollisionEnter(const engine::Collision& other) {
  if (!other.gameObject || !playerLayer.Contains(other.gameObject->layer) || run.blink) return;
  // Only a landing counts: a rider meeting the step from the side or below may land later.
  // A fast fall is first seen sunk into a thin step, so where the rider came from is judged.
  const float before = other.transform->position().y - other.relativeVelocity.y * engine::Time::fixedDeltaTime();
  if (before > transform()->position().y) StartCoroutine(BlinkColor());
}

engine::Routine LevelEndingMultiplier::BlinkColor() {
  GameManager* game = GameManager::Instance.get();
  if (!game || game->gameOver) co_return;
  run.blink = true;
  game->SetMultiply(multiplyAmount);
  Claim(*game, multiplyAmount);
  // Every step touched in this frame has claimed by now; only the highest finishes.
  co_await engine::EndOfFrame{};
  game = GameManager::Instance.get();
  if (!game || g_claim.best != multiplyAmount) co_return;
  game->LevelFinish(true);
  for (int i = 0; i < kBlinkChanges; ++i) {
    if (mesh) mesh->sharedMaterial = i % 2 == 0 ? run.mat : white;
    co_await kBlinkPause;
  }
}
