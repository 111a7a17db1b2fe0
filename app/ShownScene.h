// Loading a scene to show on its own (`--scene`): the renderer's showcase ("demo"), one of the
// game's scenes by name ("samples"), or any scene file by its path.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

/// A file that exists is taken as it is; otherwise a bare name is one of the game's scenes.
std::string ScenePath(const std::string& scene);

/// Registers every type and mesh a scene file may name, installs the game's assets and loads
/// `scene` into the world's active scene. False, with the loader's message in `error`, when it
/// cannot be loaded.
bool LoadSceneToShow(const std::string& scene, engine::World& world, std::string& error);

}  // namespace app
