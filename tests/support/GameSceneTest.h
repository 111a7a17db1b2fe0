// The game test kit: the controller's scene built in code on a headless world (the profile, the
// four screens, the tap area, the labels, the next-level button, a settings panel stand-in and a
// pool of coin images that fly home one frame after they appear) with a log of the level events.
// Each test gets its own data folder, which outlives the world.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/ConfigPanel.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "tests/support/LevelEventLog.h"
#include "tests/support/TempFolder.h"

namespace game_testing {

/// Counts how often the controller closed the panel.
class PanelSpy : public ConfigPanel {
 public:
  int closes = 0;
  void CloseConfig() override { ++closes; }
};

/// Stands in for the fly-to-counter image: it arrives one frame after it is shown, credits one
/// coin without showing another image, and hides.
class ArrivingCoin : public engine::Behaviour {
 public:
  int shown = 0;
  void OnEnable() { ++shown; }
  void Update() {
    GameManager::Instance->OnCoinCollect(1, false);
    gameObject()->SetActive(false);
  }
};

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr int kCoinImages = 60;

  TempFolder folder;
  engine::ScopedPersistentDataPath dataPath{folder.path()};
  // Declared after the folder choice, so the world (and what it writes) ends first.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

  Player* player = nullptr;
  GameManager* game = nullptr;
  LevelEventLog* events = nullptr;
  PanelSpy* panel = nullptr;
  engine::GameObject *mainMenu = nullptr, *progress = nullptr, *winScreen = nullptr, *failScreen = nullptr;
  engine::GameObject *tapToPlay = nullptr, *skipButton = nullptr;
  engine::Button* nextButton = nullptr;
  engine::Toggle* vibrationToggle = nullptr;
  engine::Text *levelLabel = nullptr, *coinsLabel = nullptr, *bonusLabel = nullptr, *collectedLabel = nullptr,
               *multiplierLabel = nullptr, *totalLabel = nullptr, *highscoreLabel = nullptr;
  std::vector<ArrivingCoin*> coins;

  /// Builds the scene; every object wakes once all fields are set and `configure` has run.
  /// Nothing has started yet.
  void BuildScene(const std::function<void()>& configure = {}) {
    coins.clear();
    engine::World::Batch batch(*world);
    player = engine::GameObject::Create("Profile")->AddComponent<Player>();
    events = engine::GameObject::Create("Events")->AddComponent<LevelEventLog>();
    panel = engine::GameObject::Create("Settings")->AddComponent<PanelSpy>();
    mainMenu = engine::GameObject::Create("MainMenu");
    progress = engine::GameObject::Create("Progress");
    winScreen = engine::GameObject::Create("LevelWin");
    failScreen = engine::GameObject::Create("GameOver");
    tapToPlay = engine::GameObject::Create("TapToPlay");
    skipButton = engine::GameObject::Create("Skip");
    nextButton = engine::GameObject::Create("Next")->AddComponent<engine::Button>();
    vibrationToggle = engine::GameObject::Create("Vibration")->AddComponent<engine::Toggle>();
    levelLabel = Label("LevelCaption");
    coinsLabel = Label("Coins");
    bonusLabel = Label("Bonus");
    collectedLabel = Label("Collected");
    multiplierLabel = Label("Multiplier");
    totalLabel = Label("Total");
    highscoreLabel = Label("Highscore");

    game = engine::GameObject::Create("Game")->AddComponent<GameManager>();
    game->TapToPlay = tapToPlay;
    game->skipLevelButton = skipButton;
    game->LevelwinCanvas = winScreen;
    game->MainMenuCanvas = mainMenu;
    game->progressCanvas = progress;
    game->levelText = levelLabel;
    game->GameOverCanvas = failScreen;
    game->configBtn = panel;
    game->coinsText = coinsLabel;
    game->levelEndCoinsAmount = bonusLabel;
    game->currentLevelCoinsText = collectedLabel;
    game->multiplierText = multiplierLabel;
    game->totalAmountText = totalLabel;
    game->NextLevelButton = nextButton;
    game->highscore = highscoreLabel;
    game->player = player;
    game->vibrationButton = vibrationToggle;
    for (int i = 0; i < kCoinImages; ++i) {
      engine::GameObject* image = engine::GameObject::Create("CoinImage");
      coins.push_back(image->AddComponent<ArrivingCoin>());
      image->SetActive(false);
      game->coinImages.push_back(image);
    }
    if (configure) configure();
  }

  void Tick(int frames = 1) { world->Run(frames); }

  /// A fresh world on the same data folder, for the next case of a table.
  void Restart() {
    world.reset();
    world = std::make_unique<engine::World>();
  }

  /// The first frame: the controller enters the main menu.
  void Begin() {
    BuildScene();
    Tick();
  }

  /// Starts a level and credits `collected` coins during play.
  void PlayLevel(int collected = 0) {
    game->StartGame();
    for (int i = 0; i < collected; ++i) game->OnCoinCollect(1, false);
  }

  int ShownCoinImages() const {
    int n = 0;
    for (const ArrivingCoin* coin : coins) n += coin->shown;
    return n;
  }

 private:
  static engine::Text* Label(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
  }
};

}  // namespace game_testing
