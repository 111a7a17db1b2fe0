/*
 * Loads one scene into a world of its own and writes its dump to stdout; the load error goes to
 * stderr, so it stays out of a redirected dump.
 */
#include "app/DumpScene.h"

#include <cstdio>

#include "app/ShownScene.h"
#include "engine/assets/SceneDump.h"
#include "engine/scene/World.h"

namespace app {

int DumpScene(const std::string& scene) {
  engine::World world;
  if (std::string error; !LoadSceneToShow(scene, world, error)) {
    std::fprintf(stderr, "vellmark: %s\n", error.c_str());
    return 1;
  }
  std::fputs(engine::SceneDump::Dump(world, world.activeScene()).c_str(), stdout);
  return 0;
}

}  // namespace app
