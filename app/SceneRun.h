// A scene on its own (`--scene FILE`, or "demo" for the renderer's showcase): in a window when
// there is a display, else headless for --frames frames, ending with a one-line summary.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

/// Exit status: 0 when the scene ran, 1 when it could not be loaded (the loader's message is printed).
int RunScene(const Options& options);

/// Registers every type and mesh a scene file may name, installs the game's assets and loads
/// `scene` ("demo" or the path of a scene file) into the world's active scene. False, with the
/// loader's message in `error`, when it cannot be loaded.
bool LoadSceneToShow(const std::string& scene, engine::World& world, std::string& error);

}  // namespace app
