/*
 * While the component is enabled, each OnCollectCoin event calls Pop, which starts the ScaleUpDown
 * coroutine. The handle in coro doubles as the busy flag: set while a pop runs, empty otherwise.
 */
#include "game/fx/ScaleUpOnCoinCollect.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

using engine::Vector3;

void ScaleUpOnCoinCollect::OnEnable() { events.Subscribe(GameManager::OnCollectCoin, this, &ScaleUpOnCoinCollect::Pop); }

void ScaleUpOnCoinCollect::OnDisable() {
  events.Clear();
  // Deactivation ends a pop halfway; without this the counter would stay shrunk and never pop
  // again.
  if (coro) {
    StopCoroutine(coro);
    coro = {};
    transform()->SetLocalScale(scaleVector);
  }
}

void ScaleUpOnCoinCollect::Pop() {
  if (!coro) coro = StartCoroutine(ScaleUpDown());
}

engine::Routine ScaleUpOnCoinCollect::ScaleUpDown() {
  engine::Transform* t = transform();
  t->SetLocalScale(Vector3::one() * 0.1f);
  // scaleSpeed must be above 0, or this loop does not end.
  while (t->localScale().x < maxScale) {
    t->SetLocalScale(t->localScale() + Vector3::one() * (engine::Time::deltaTime() * scaleSpeed));
    co_await waitFrame;
  }
  while (t->localScale().x > 1.0f) {
    t->SetLocalScale(t->localScale() - Vector3::one() * (engine::Time::deltaTime() * scaleSpeed));
    co_await waitFrame;
  }
  // The last step down can land below 1, so the exact size is written.
  t->SetLocalScale(scaleVector);
  coro = {};
}
