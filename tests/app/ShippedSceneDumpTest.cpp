// Every shipped scene, dumped as the loader understood it, loads back: what --dump-scene prints
// is a scene file too.
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneDump.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/World.h"

namespace {

TEST(ShippedSceneDump, EachSceneDumpsToAFileThatLoadsBack) {
  app::RegisterAllTypes();
  app::RegisterDemoTypes();
  app::RegisterPrimitiveMeshes();
  engine::AssetDatabase::Get().SetRoot(app::AssetsFolder());
  // Not the game scene: its controller moves itself to the scene that survives loads, and a dump
  // of one scene has no way to name it.
  for (const char* name : {"boot", "demo", "samples"}) {
    SCOPED_TRACE(name);
    engine::World world;
    const std::string path = engine::AssetDatabase::Get().PathFor("scenes", name, "json");
    engine::SceneLoadResult loaded = engine::SceneFile::Load(path, world, world.activeScene());
    ASSERT_TRUE(loaded) << loaded.error;
    const std::string dump = engine::SceneDump::Dump(world, world.activeScene());

    engine::Scene& again = world.CreateScene("again");
    engine::SceneLoadResult reloaded = engine::SceneFile::LoadText(dump, "dump.json", world, again);
    EXPECT_TRUE(reloaded) << reloaded.error;
  }
}

}  // namespace
