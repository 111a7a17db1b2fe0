#include "game/ui/Video.h"

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

void Video::OnEnable() {
  for (const auto& object : hide)
    if (object) object->transform()->SetLocalScale(engine::Vector3::zero());
}

void Video::Update() {
  // V asks an editor to pause; there is no editor around the game, so it does nothing here.
  GameManager* game = GameManager::Instance.get();
  if (!game) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) game->LevelFinish(false);
  if (engine::Input::GetMouseButtonDown(1)) game->LevelFinish(true);
}
