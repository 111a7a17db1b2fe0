// The real boot and game scenes, played headless through the input a finger gives: boot, tap to
// play, lose with R, retry, win with the right button, next level. Then the profile on disk and the
// analytics lines are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/TouchMovement.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystem.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2;

class GameEndToEnd : public ::testing::Test {
 protected:
  TempFolder folder;
  engine::ScopedPersistentDataPath data{folder.path()};
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  engine::ScriptedInput input;

  void SetUp() override {
    app::RegisterAllTypes();
    app::RegisterPrimitiveMeshes();
    ASSERT_TRUE(app::InstallAssets(*world));
    input.SetScreenSize(1080, 1920);
    world->System<engine::InputSystem>().SetSource(&input);
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    ASSERT_EQ(app::LastSceneLoadError(), "");
  }
  void TearDown() override { world.reset(); }

  void Frames(int n) { world->Run(n, 1.0f / 60.0f); }
  bool Shown(const char* path) {
    engine::GameObject* go = app::FindObject(path);
    return go && go->activeInHierarchy();
  }
  std::vector<std::string> Screens() {
    std::vector<std::string> shown;
    for (const char* screen : {"MainMenu", "HUD", "Win", "Fail", "Skip"})
      if (Shown((std::string("/UI/") + screen).c_str())) shown.push_back(screen);
    return shown;
  }
  void Tap(const char* path) {
    engine::GameObject* go = app::FindObject(path);
    ASSERT_TRUE(go && go->activeInHierarchy()) << path << " is not on screen";
    input.SetPointerPosition(go->GetComponent<engine::RectTransform>()->ScreenRect().center());
    input.PointerDown(0);
    Frames(1);
    input.PointerUp(0);
    Frames(1);
  }
  std::string Caption() { return app::FindObject("/UI/MainMenu/Caption/Label")->GetComponent<engine::Text>()->text; }
};

TEST_F(GameEndToEnd, LoseRetryWinAndMoveOn) {
  Frames(10);
  EXPECT_FALSE(Shown("/Loading")) << "the loading screen goes once the game scene is in";
  ASSERT_NE(GameManager::Instance.get(), nullptr);
  EXPECT_EQ(Screens(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(Caption(), "Level 1");
  EXPECT_TRUE(std::filesystem::exists(folder.File("Vellmark.save"))) << "the first start writes the default profile";
  EXPECT_NE(app::FindObject("/Level/Layout11(Clone)"), nullptr) << "the first tutorial layout is spawned";

  Tap("/UI/MainMenu/TapToPlay");
  EXPECT_FALSE(GameManager::Instance->gameOver);
  EXPECT_EQ(Screens(), std::vector<std::string>{"HUD"});

  // The swipe reader of the game scene sees a finger moving right.
  ASSERT_NE(TouchMovement::Instance.get(), nullptr);
  input.TouchDown(0, {540, 700});
  Frames(1);
  input.MoveTouch(0, {552, 703});
  Frames(1);
  EXPECT_EQ(TouchMovement::Instance->direction, Direction::right);
  input.TouchUp(0);
  Frames(1);

  input.SetKey(engine::KeyCode::R, true);
  Frames(1);
  input.SetKey(engine::KeyCode::R, false);
  Frames(1);
  EXPECT_EQ(Screens(), (std::vector<std::string>{"HUD", "Fail"}));

  Tap("/UI/Fail/Card/Retry");
  EXPECT_EQ(Screens(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(Caption(), "Level 1");

  Tap("/UI/MainMenu/TapToPlay");
  input.PointerDown(1);
  Frames(1);
  input.PointerUp(1);
  Frames(1);
  EXPECT_EQ(Screens(), std::vector<std::string>{"Win"});
  EXPECT_FALSE(Shown("/UI/Win/Card/NextLevel")) << "the next-level button waits for the coin shower";
  Frames(65);
  Tap("/UI/Win/Card/NextLevel");
  EXPECT_EQ(Screens(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(Caption(), "Level 2");
  world.reset();

  std::optional<PlayerData> saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->level, 2);
  EXPECT_EQ(saved->failCounter, 0);
  EXPECT_TRUE(saved->tutorialPlayed);

  std::ifstream analytics(folder.File("analytics.jsonl"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(analytics, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find(R"("event":"level_started","level":"1")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("completed":false,"event":"level_finished","level":"1")"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(R"("event":"level_started","level":"1")"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(R"("completed":true,"event":"level_finished","level":"1")"), std::string::npos) << lines[3];
}

}  // namespace
