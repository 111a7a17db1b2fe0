#include "game/ui/UpdateProgressBar.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace {

// A layout may come without its end marker; the search is retried this often while playing.
constexpr float kSearchInterval = 0.5f;

}  // namespace

void UpdateProgressBar::OnEnable() { events.Subscribe(GameManager::OnNextLevel, this, &UpdateProgressBar::PrepareLevel); }

void UpdateProgressBar::OnDisable() { events.Clear(); }

void UpdateProgressBar::Start() {
  game = GameManager::Instance;
  if (!playerCharacter) playerCharacter = transform();
}

void UpdateProgressBar::Update() {
  if (!game || game->gameOver) return;
  if (meta) {
    // The ratio of squared distances: halfway along a straight track the bar is three-quarters full.
    const float squared = (transform()->position() - meta->position()).sqrMagnitude();
    if (progressFillbar) progressFillbar->fillAmount = squared < 0.1f ? 1.0f : 1.0f - squared / startDistance;
    return;
  }
  m_timer += engine::Time::deltaTime();
  if (m_timer > kSearchInterval) {
    m_timer = 0.0f;
    PrepareLevel();
  }
}

void UpdateProgressBar::PrepareLevel() {
  if (progressFillbar) progressFillbar->fillAmount = 0.0f;
  engine::GameObject* end = engine::GameObject::FindWithTag("LevelEnding");
  if (!end) return;
  meta = end->transform();
  startDistance = (transform()->position() - meta->position()).sqrMagnitude();
}
