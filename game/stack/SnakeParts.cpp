/*
 * Drags the inner parts of a chain after their predecessors each frame, while both ends are left
 * to others or placed directly. The last part is put at firstPart on waking, on level preparation
 * and on each press, using the index that ResetLastPart stored. The part list must therefore not
 * shrink between resets.
 */
#include "game/stack/SnakeParts.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

using engine::Vector3;

void SnakeParts::Awake() { ResetLastPart(); }

void SnakeParts::OnEnable() { events.Subscribe(GameManager::OnPrepareLevel, this, &SnakeParts::OnPrepareLevel); }

void SnakeParts::OnDisable() { events.Clear(); }

void SnakeParts::ResetLastPart() {
  amount = static_cast<std::int32_t>(_allBodyParts.size()) - 1;
  if (amount < 0 || !firstPart) return;
  if (engine::GameObject* last = _allBodyParts[static_cast<std::size_t>(amount)].get())
    last->transform()->SetPosition(firstPart->transform()->position());
}

void SnakeParts::OnPrepareLevel() {
  ResetLastPart();
  if (allParts) allParts->SetActive(true);
}

void SnakeParts::Update() {
  if (engine::Input::GetMouseButtonDown(0) && amount >= 0 && firstPart)
    if (engine::GameObject* last = _allBodyParts[static_cast<std::size_t>(amount)].get())
      last->transform()->SetPosition(firstPart->transform()->position());
  if (allParts) allParts->SetActive(true);
  // The last part stays where it was put.
  for (std::size_t i = 0; i + 1 < _allBodyParts.size() - std::min<std::size_t>(1, _allBodyParts.size()); ++i)
    SetPos(_allBodyParts[i + 1].get(), _allBodyParts[i].get());
}

void SnakeParts::SetPos(engine::GameObject* current, engine::GameObject* previous) {
  if (!current || !previous) return;
  engine::Transform* from = current->transform();
  const Vector3 to = previous->transform()->position();
  const float d = Vector3::Distance(from->position(), to);
  // With a distance of 2 and minDistance 0.5 the target lies a quarter of the way along, 0.5 from
  // the part.
  const Vector3 target = Vector3::Lerp(from->position(), to, std::min(1.0f, minDistance / d));
  if ((to - from->position()).sqrMagnitude() <= minDistance) return;
  current->SetActive(true);
  from->LookAt(to);
  // Must follow LookAt, which sets the rotation anew and would undo this quarter turn.
  from->Rotate(Vector3::right(), -90.0f);
  // Once a frame, but scaled by the physics step, as the chain was tuned.
  from->SetPosition(Vector3::Lerp(from->position(), target, std::min(1.0f, followSpeed * engine::Time::fixedDeltaTime())));
}
