/*
 * Maps build indices to scene files and loads them into a world. An index outside the list becomes
 * an ordinary load error, logged in LoadInto like a file that fails.
 */
#include "engine/assets/BuildList.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {

const std::vector<std::string>& BuildList::SceneNames() {
  // The position is the build index, so the order must agree with kBootScene and kGameScene.
  static const std::vector<std::string> names = {"boot", "game"};
  return names;
}

std::string BuildList::ScenePath(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  return AssetDatabase::Get().PathFor("scenes", SceneNames()[buildIndex], "json");
}

SceneLoadResult BuildList::LoadInto(int buildIndex, World& world, Scene& scene) {
  SceneLoadResult result;
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    result.error = "no scene with build index " + std::to_string(buildIndex);
  } else {
    result = SceneFile::Load(ScenePath(buildIndex), world, scene);
  }
  if (!result) Log::Error(result.error);
  return result;
}

Scene* BuildList::LoadNewScene(int buildIndex, World& world) {
  // A bad index still gets a scene, which LoadInto then refuses and the code below unloads.
  std::string name = buildIndex >= 0 && buildIndex < sceneCount() ? SceneNames()[buildIndex] : "missing";
  Scene& scene = world.CreateScene(name, buildIndex);
  if (LoadInto(buildIndex, world, scene)) return &scene;
  world.UnloadScene(scene);
  return nullptr;
}

}  // namespace engine
