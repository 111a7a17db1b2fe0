#include "game/ui/SceneLoader.h"

#include "engine/services/SceneManager.h"

namespace {

constexpr int kGameScene = 1;

}  // namespace

void SceneLoader::Start() { StartCoroutine(LoadingAsync()); }

engine::Routine SceneLoader::LoadingAsync() {
  engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Additive);
  while (load.progress() < 1.0f) {
    if (loadingBar) loadingBar->fillAmount = load.progress();
    co_await engine::EndOfFrame{};
  }
  if (loadingBar) loadingBar->fillAmount = 1.0f;
  // Two more frames, so the game scene has drawn before the loading screen goes.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (parent) parent->SetActive(false);
}
