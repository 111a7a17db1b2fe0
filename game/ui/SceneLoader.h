// SceneLoader: the boot scene's loader. Adds the game scene (build index 1) in the background,
// fills the loading bar with the progress and hides the loading screen once the scene is in.
#pragma once

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"

class SceneLoader : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> parent;  // the loading screen
  engine::Ref<GameManager> game;
  engine::Ref<engine::Image> loadingBar;

  void Start();

 private:
  engine::Routine LoadingAsync();
};
