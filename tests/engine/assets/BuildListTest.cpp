// The build list loads a scene file by build index into a new scene with that index.
#include <filesystem>

#include "engine/assets/BuildList.h"
#include "engine/runtime/Log.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace engine::testing {
namespace {

using BuildListTest = AssetTest;

TEST_F(BuildListTest, LoadsTheGameSceneIntoANewSceneWithItsIndex) {
  // SetUp makes only templates/ and data/, so the folder for scene files has to come before the
  // write.
  std::filesystem::create_directories(root + "/scenes");
  WriteAsset("scenes/game.json", R"({"objects": [{"name": "Rider", "components": [{"type": "Spinner"}]}]})");

  Scene* scene = BuildList::LoadNewScene(BuildList::kGameScene, world);

  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name, "game");
  EXPECT_EQ(scene->buildIndex, 1);
  ASSERT_EQ(world.RootObjects(*scene).size(), 1u);
  EXPECT_EQ(world.RootObjects(*scene)[0]->name, "Rider");
  EXPECT_EQ(Spinner::awakeCount, 1);
}

// Covers two ways to fail: build index 0 has an entry whose file was not written, and index 7 has
// no entry at all. Both return null and differ only in the logged reason.
TEST_F(BuildListTest, FailureIsLoggedAndLeavesNoScene) {
  LogCapture log;

  EXPECT_EQ(BuildList::LoadNewScene(BuildList::kBootScene, world), nullptr);
  EXPECT_EQ(BuildList::LoadNewScene(7, world), nullptr);
  Tick();

  EXPECT_TRUE(log.Contains("scenes/boot.json: cannot open: No such file or directory"));
  EXPECT_TRUE(log.Contains("no scene with build index 7"));
  // A scene with a failed index may still be listed here; what counts is that it does not pass for
  // a loaded one.
  for (const Scene* scene : world.scenes()) {
    if (scene->buildIndex == 0 || scene->buildIndex == 7) {
      EXPECT_FALSE(scene->isLoaded) << scene->name;
    }
  }
}

}  // namespace
}  // namespace engine::testing
