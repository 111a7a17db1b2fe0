/*
 * Awake places the highlight at its start, and Update moves it one step per frame, sending it back
 * once it has passed the end.
 */
#include "game/fx/ShineImage.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ShineImage::Awake() {
  rect = GetComponent<engine::RectTransform>();
  if (rect) rect->transform()->SetLocalPosition({startPos.x, startPos.y, 0});
}

void ShineImage::Update() {
  if (!rect) return;
  engine::Transform* t = rect->transform();
  const engine::Vector3 p = t->localPosition();
  // A start x of -200 sweeps until x exceeds 200.
  if (moveUp ? p.y > -startPos.y : p.x > -startPos.x) t->SetLocalPosition({startPos.x, startPos.y, 0});
  const float step = moveSpeed * engine::Time::deltaTime();
  t->SetLocalPosition(t->localPosition() + (moveUp ? engine::Vector3(0, step, 0) : engine::Vector3(step, 0, 0)));
}
