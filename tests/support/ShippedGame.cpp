/*
 * Boots the game without a window and plays it through scripted input. NewWorld has to come before
 * LoadGame, which hooks the input to that world and loads scene 0; Tap and PressKey then change
 * the input and run frames so that the game sees each change. The free functions prepare a saved
 * profile, build the world and write its state out as comparable text.
 */
#include "tests/support/ShippedGame.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/services/FileIo.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/Player.h"
#include "tests/support/WorldState.h"

namespace game_testing {

void WriteProfile(const std::string& folder, int level, bool tutorialPlayed) {
  PlayerData profile(nullptr);
  profile.level = level;
  profile.tutorialPlayed = tutorialPlayed;
  const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
  // A failed ASSERT returns from this function only: the test is marked as failed, but the caller
  // runs on.
  ASSERT_TRUE(engine::WriteFileAtomically(folder + "/Vellmark.save",
                                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::vector<std::string> GameStateLines(engine::World& world) {
  std::vector<std::string> lines = engine::testing::WorldStateLines(world);
  const GameManager* game = GameManager::Instance.get();
  const Player* p = game ? game->player.get() : nullptr;
  // Without a manager or its player the dump still ends in a fixed line, so two such runs can be
  // compared.
  if (!p) {
    lines.emplace_back("no profile");
    return lines;
  }
  char text[256];
  // %a prints a float in hexadecimal without rounding, so values that differ in the last bit give
  // different text; 0.1f comes out as 0x1.99999ap-4.
  std::snprintf(text, sizeof text, "profile level %d highscore %d coins %d energy %a %a speed %a %a %a vibration %d tutorial %d fails %d",
                p->level, p->highscore, p->coins, p->maxEnergy, p->energyFillrate, p->maxSpeed, p->acceleration,
                p->deceleration, p->vibration, p->tutorialPlayed, p->failCounter);
  lines.emplace_back(text);
  return lines;
}

std::unique_ptr<engine::World> NewGameWorld() {
  auto world = std::make_unique<engine::World>();
  app::RegisterAllTypes();
  app::RegisterPrimitiveMeshes();
  // EXPECT, because ASSERT's bare return does not compile in a function that returns a value; the
  // world is handed back even when the assets fail to install.
  EXPECT_TRUE(app::InstallAssets(*world));
  return world;
}

void ShippedGameTest::CloseGame() {
  // The check lets TearDown call this again after a test has closed the game itself, or when no
  // world was ever built.
  if (world) world->System<engine::InputSystem>().SetSource(nullptr);
  world.reset();
}

void ShippedGameTest::NewWorld() { world = NewGameWorld(); }

void ShippedGameTest::LoadGame(engine::Vector2 screen, engine::InputSource* source) {
  input.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  world->System<engine::InputSystem>().SetSource(source ? source : &input);
  ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
  ASSERT_EQ(app::LastSceneLoadError(), "");
}

void ShippedGameTest::Tap(const char* path) {
  engine::GameObject* go = app::FindObject(path);
  ASSERT_TRUE(go && go->activeInHierarchy()) << path << " is not on screen";
  input.SetPointerPosition(go->GetComponent<engine::RectTransform>()->ScreenRect().center());
  // Down and up each get a frame of their own, so the game sees the press held before it sees the
  // release.
  input.PointerDown(0);
  Frames(1);
  input.PointerUp(0);
  Frames(1);
}

void ShippedGameTest::PressKey(engine::KeyCode key) {
  input.SetKey(key, true);
  Frames(1);
  input.SetKey(key, false);
  Frames(1);
}

bool ShippedGameTest::Shown(const char* path) const {
  engine::GameObject* go = app::FindObject(path);
  // A path that finds nothing counts as not shown, the same as an inactive object.
  return go && go->activeInHierarchy();
}

engine::Transform* ShippedGameTest::Rider() { return engine::GameObject::FindWithTag("Player")->transform(); }

}  // namespace game_testing
