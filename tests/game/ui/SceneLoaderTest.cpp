/*
 * Runs a loader against a two-scene build list and records the bar after each frame until the game
 * scene's object appears. The load is set to take three frames, so the bar can be compared step by
 * step, and the loading screen must outlast the load by two frames.
 */
#include "game/ui/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/services/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

class SceneLoaderTest : public engine::testing::WorldTest {
 protected:
  engine::GameObject* loadingScreen = engine::GameObject::Create("Loading");
  engine::Image* bar = nullptr;

  void SetUp() override {
    // The position in the list is the build index, so "game" is the scene looked up as 1.
    engine::SceneManager::SetBuildList({
        {"boot", [](engine::Scene&) {}},
        {"game", [](engine::Scene&) { engine::GameObject::Create("GameRoot"); }},
    });
    world.System<engine::SceneManagerSystem>().framesPerLoad = 3;
    bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    bar->transform()->SetParent(loadingScreen->transform());
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<SceneLoader>();
    loader->parent = loadingScreen;
    loader->loadingBar = bar;
  }
};

TEST_F(SceneLoaderTest, BarFollowsTheLoadAndTheScreenGoesTwoFramesAfterIt) {
  std::vector<float> fills;
  // GameRoot is created only by the game scene, so finding it marks the load's end; the limit of
  // 10 keeps a stuck load from looping forever.
  while (!engine::GameObject::Find("GameRoot")) {
    ASSERT_LT(fills.size(), 10u) << "the game scene never arrived";
    Tick();
    fills.push_back(bar->fillAmount);
  }
  EXPECT_EQ(fills, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
  EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(1), nullptr);
  EXPECT_TRUE(loadingScreen->activeSelf());
  Tick();
  EXPECT_TRUE(loadingScreen->activeSelf());
  Tick();
  EXPECT_FALSE(loadingScreen->activeSelf()) << "hidden two frames after the load completed";
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_NE(engine::GameObject::Find("Loader"), nullptr) << "the game scene is added beside the boot scene";
}

}  // namespace
