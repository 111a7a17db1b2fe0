#include "app/DumpScene.h"

#include <cstdio>

#include "app/GameSetup.h"
#include "engine/assets/SceneDump.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/World.h"

namespace app {

int DumpScene(const std::string& path) {
  engine::World world;
  RegisterAllTypes();
  RegisterPrimitiveMeshes();
  if (!InstallAssets(world)) return 1;
  engine::SceneLoadResult loaded = engine::SceneFile::Load(path, world, world.activeScene());
  if (!loaded) {
    std::fprintf(stderr, "vellmark: %s\n", loaded.error.c_str());
    return 1;
  }
  std::fputs(engine::SceneDump::Dump(world, world.activeScene()).c_str(), stdout);
  return 0;
}

}  // namespace app
