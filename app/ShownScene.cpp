/*
 * Turns a scene argument into a loaded scene, registering types, meshes and assets before the
 * scene file is read.
 */
#include "app/ShownScene.h"

#include <filesystem>

#include "app/DemoScene.h"
#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/World.h"

namespace app {

std::string ScenePath(const std::string& scene) {
  // An existing file wins over a game scene of the same name; text that CheckName rejects is
  // passed on unchanged as a path.
  if (std::filesystem::is_regular_file(scene) || !engine::AssetDatabase::CheckName(scene).empty()) return scene;
  return engine::AssetDatabase::Get().PathFor("scenes", scene, "json");
}

bool LoadSceneToShow(const std::string& scene, engine::World& world, std::string& error) {
  RegisterAllTypes();
  RegisterDemoTypes();
  RegisterPrimitiveMeshes();
  if (!InstallAssets(world)) {
    error = "the game's assets folder is missing";
    return false;
  }
  // Tested before ScenePath, so "demo" means the demo scene even if a file has that name.
  if (scene == "demo") {
    error = BuildDemoScene(world).error;
    return error.empty();
  }
  engine::SceneLoadResult loaded = engine::SceneFile::Load(ScenePath(scene), world, world.activeScene());
  error = loaded.error;
  return loaded.ok;
}

}  // namespace app
