/*
 * Polls the held pointer each frame and starts the level when the first UI hit is this object,
 * then deactivates itself, which ends the polling.
 */
#include "game/ui/TapToPlay.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void TapToPlay::Start() { game = GameManager::Instance; }

void TapToPlay::Update() {
  if (!engine::Input::GetMouseButton(0)) return;
  const std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll(engine::Input::mousePosition());
  if (hits.empty() || hits.front().gameObject != gameObject() || !game) return;
  game->StartGame();
  gameObject()->SetActive(false);
}
