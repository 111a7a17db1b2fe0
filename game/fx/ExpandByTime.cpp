/*
 * Grows the scale until x reaches maxScale.x or the squared distance to maxScale is at most 0.1,
 * then destroys only this component.
 */
#include "game/fx/ExpandByTime.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

void ExpandByTime::Start() { game = GameManager::Instance; }

void ExpandByTime::Update() {
  if (!game || game->gameOver) return;
  engine::Transform* t = transform();
  const engine::Vector3 scale = t->localScale();
  if ((scale - maxScale).sqrMagnitude() > 0.1f && scale.x < maxScale.x) {
    t->SetLocalScale(scale + scaleVector * growSpeed * engine::Time::deltaTime());
  } else {
    Destroy(this);
  }
}
