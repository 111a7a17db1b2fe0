// The scenes of the build by index (0 the boot scene, 1 the game scene) and the functions that
// load one, for SceneManager's build list.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"

namespace engine {

class BuildList {
 public:
  static constexpr int kBootScene = 0;
  static constexpr int kGameScene = 1;

  /// Scene names by build index; the file of each is scenes/<name>.json under the assets root.
  static const std::vector<std::string>& SceneNames();
  static int sceneCount() { return static_cast<int>(SceneNames().size()); }
  static std::string ScenePath(int buildIndex);

  /// Loads the build index's file into `scene`; a failure is logged and returned.
  static SceneLoadResult LoadInto(int buildIndex, World& world, Scene& scene);
  /// Creates a scene named after the entry, with its build index, and loads the file into it.
  /// Null when the file fails to load (logged); the new scene is then unloaded again.
  static Scene* LoadNewScene(int buildIndex, World& world);
};

}  // namespace engine
