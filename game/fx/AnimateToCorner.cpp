/*
 * Takes one coin image from enable to credit: shrunk to nothing at the middle, it waits, appears,
 * eases to a random point, rests, then eases toward the meter. Arrive hides the image and credits
 * one coin through the game manager, whether the meter was reached or the flight's frames ran out.
 */
#include "game/fx/AnimateToCorner.h"

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

namespace {

constexpr float kShownScale = 30.0f;
constexpr int kBurstReach = 400;
constexpr int kBurstFrames = 25;
constexpr float kBurstRate = 10.0f;
constexpr int kMinSpeed = 3, kMaxSpeed = 10;  // the flight's ease rate, 3 to 9
constexpr int kFlightFrames = 200;            // an unreachable counter still gets its coin

}  // namespace

void AnimateToCorner::OnEnable() {
  transform()->SetLocalScale({0, 0, 0});
  transform()->SetLocalPosition({0, 0, 0});
  StartCoroutine(DiamondAnimation());
}

void AnimateToCorner::Arrive() {
  gameObject()->SetActive(false);  // ends this routine at its next wait
  if (GameManager* game = GameManager::Instance.get()) game->OnCoinCollect(1, true);
}

engine::Routine AnimateToCorner::DiamondAnimation() {
  co_await waitHalfSec;
  transform()->SetLocalScale({kShownScale, kShownScale, kShownScale});
  const engine::Vector2 randPos(static_cast<float>(engine::Random::Range(-kBurstReach, kBurstReach)),
                                static_cast<float>(engine::Random::Range(-kBurstReach, kBurstReach)));
  for (int i = 0; i < kBurstFrames; ++i) {
    const engine::Vector3 p = transform()->localPosition();
    // With a 0.02 s frame each step covers 0.02 * 10 = 0.2 of the distance left, so the image
    // slows as it nears the point.
    const engine::Vector2 xy = engine::Vector2::Lerp({p.x, p.y}, randPos, engine::Time::deltaTime() * kBurstRate);
    transform()->SetLocalPosition({xy.x, xy.y, 0.0f});
    co_await waitFrame;
  }
  co_await waitHalfSec;
  const int speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
  for (int i = 0; i < kFlightFrames; ++i) {
    // Without a meter the goal is the image's own position, so the first pass arrives at once.
    const engine::Vector3 goal = meter ? meter->transform()->position() : transform()->position();
    const engine::Vector3 p =
        engine::Vector3::Lerp(transform()->position(), goal, engine::Time::deltaTime() * static_cast<float>(speed));
    transform()->SetPosition(p);
    if (std::fabs(p.x - goal.x) < 0.1f) {
      Arrive();
      co_return;
    }
    co_await waitFrame;
  }
  // An image that is already hidden here credits no coin.
  if (gameObject()->activeInHierarchy()) Arrive();
}
