#include "game/fx/MoveToCorner.h"

#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kBurstEnd = 0.5f;   // seconds of burst toward the random point
constexpr float kPauseEnd = 0.7f;   // then a short rest before the flight
constexpr float kSkipBurst = 2.0f;  // during play the coin flies at once
constexpr int kBurstReach = 400;    // panel units from the middle, either way

}  // namespace

void MoveToCorner::Awake() {
  if (target) m_target = target->transform()->localPosition();
}

void MoveToCorner::Start() { game = GameManager::Instance; }

void MoveToCorner::OnEnable() {
  if (!game) game = GameManager::Instance;
  if (rect) rect->transform()->SetLocalPosition({0, 0, 0});
  timer = game && game->gameOver ? 0.0f : kSkipBurst;
  randomPos = {static_cast<float>(engine::Random::Range(-kBurstReach, kBurstReach)),
               static_cast<float>(engine::Random::Range(-kBurstReach, kBurstReach)), 0.0f};
}

void MoveToCorner::Update() {
  if (!rect) return;
  engine::Transform* t = rect->transform();
  const float dt = engine::Time::deltaTime();
  if (timer < kBurstEnd) {
    t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), randomPos, speed * dt));
    timer += dt;
  } else if (timer < kPauseEnd) {
    timer += dt;
  } else {
    t->SetLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), m_target, speed * dt));
    if ((t->localPosition() - m_target).sqrMagnitude() < 0.1f) {
      if (GameManager* g = GameManager::Instance.get()) g->OnCoinCollect(1, false);
      gameObject()->SetActive(false);
    }
  }
}
