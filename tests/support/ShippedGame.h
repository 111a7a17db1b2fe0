// The shipped game booted headless as the program boots it, on a data folder of the test's own,
// with a scripted finger for its input: the kit of the tests that play the real scenes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector2.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "tests/support/TempFolder.h"

namespace engine {
class InputSource;
class Transform;
}  // namespace engine

namespace game_testing {

/// Writes a profile into `folder` as a player who reached `level` would have it on disk.
void WriteProfile(const std::string& folder, int level, bool tutorialPlayed = false);

/// The state of the game as text: every live object as WorldStateLines gives it, then the profile
/// with every field, floats as exact bits. Two runs that should be the same compare these.
std::vector<std::string> GameStateLines(engine::World& world);

/// A world with every game type registered and the game's assets installed, the program's start-up.
std::unique_ptr<engine::World> NewGameWorld();

class ShippedGameTest : public ::testing::Test {
 protected:
  static constexpr engine::Vector2 kPhone = {1080, 1920};
  static constexpr float kFrame = 1.0f / 60.0f;

  TempFolder folder;
  engine::ScopedPersistentDataPath data{folder.path()};
  std::unique_ptr<engine::World> world;
  engine::ScriptedInput input;

  void TearDown() override { CloseGame(); }

  /// A profile that starts the game at `level`; without one the game starts as on a new phone.
  void StartAt(int level, bool tutorialPlayed = false) { WriteProfile(folder.path(), level, tutorialPlayed); }
  /// The game's world, as the program builds it before any scene is in.
  void NewWorld();
  /// Loads the boot scene, which loads the game scene, reading `source` (the finger by default)
  /// on a screen of `screen` pixels.
  void LoadGame(engine::Vector2 screen = kPhone, engine::InputSource* source = nullptr);
  /// Both of the above.
  void Boot() {
    NewWorld();
    LoadGame();
  }

  /// Ends the world as the program exits, saving on its way out; the input goes before the world
  /// that reads it.
  void CloseGame();

  void Frames(int n) { world->Run(n, kFrame); }
  /// A finger down on the middle of the on-screen button at `path` for one frame, then up for one.
  void Tap(const char* path);
  /// A key held for one frame and let go for one.
  void PressKey(engine::KeyCode key);
  bool Shown(const char* path) const;
  /// The rider, found by its tag.
  static engine::Transform* Rider();
};

}  // namespace game_testing
