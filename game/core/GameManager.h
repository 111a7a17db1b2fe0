// GameManager: the hub of play. Holds the profile, shows one screen per PageState, starts,
// finishes and advances levels, pays the coin bonus, and raises the six class-wide level events.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/ConfigPanel.h"
#include "game/core/PageState.h"
#include "game/core/Player.h"

/// The signature of the six level events: no arguments, no result.
using GameDelegate = void();
using GameEvent = engine::Event<>;

/// The first GameManager created is the Instance and survives scene loads; a later one removes
/// its own object.
class GameManager : public engine::Behaviour,
                    public engine::SingleInstance<GameManager, engine::InstancePolicy::KeepFirstSurviveLoads> {
 public:
  static GameEvent OnNextLevel;
  static GameEvent OnPrepareLevel;
  static GameEvent OnLevelWin;
  static GameEvent OnLevelEnd;
  static GameEvent OnLevelFail;
  static GameEvent OnCollectCoin;

  engine::Ref<engine::GameObject> TapToPlay;
  engine::Ref<engine::GameObject> skipLevelButton;
  engine::Ref<engine::GameObject> LevelwinCanvas;
  engine::Ref<engine::GameObject> MainMenuCanvas;
  engine::Ref<engine::GameObject> progressCanvas;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> GameOverCanvas;
  engine::Ref<ConfigPanel> configBtn;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> levelEndCoinsAmount;
  engine::Ref<engine::Text> currentLevelCoinsText;  // may be left empty
  engine::Ref<engine::Text> multiplierText;
  engine::Ref<engine::Text> totalAmountText;
  engine::Ref<engine::Button> NextLevelButton;
  engine::Ref<engine::Text> highscore;
  engine::Ref<Player> player;
  engine::Ref<engine::Toggle> vibrationButton;
  /// Coin images of the end-of-level shower, used in turn; each flies to the coin counter.
  std::vector<engine::Ref<engine::GameObject>> coinImages;

  /// True whenever no level is being played: main menu, result screens, after a finish.
  bool gameOver = false;
  /// Highest multiplier step reached on the bonus ramp in this level; 0 until one is reached.
  std::int32_t lvlMultiplier = 0;

  void Awake();
  void Start();

  void SetPageState(PageState state);
  void StartGame();
  /// Ends the level being played; ignored while gameOver is set, so only the first call counts.
  void LevelFinish(bool win);
  void LevelEndingCoins();
  void OnCoinCollect(int amount, bool showImage);
  void SetMultiply(int amount);

  // Button bindings.
  void NextLevel();
  void SkipLevel();
  void DEBUGlevel();
  void PlayAgain();
  void LevelFailed();
  void Prepare();
  void OnNoVibration();
  void ChangeSound();

 private:
  engine::Routine SpawnLevelEndCoins(int c);

  std::int32_t levelFailCounter = 0;  // fails since the last win in this run; nothing reads it
  bool vibration = false;
  std::int32_t score = 0;  // nothing feeds it yet, so the high score stays as loaded
  std::int32_t currentLevelCoins = 0;
  std::int32_t coinIndex = 0;  // coin images shown so far in this run; never reset
  std::int32_t maxImageCoins = 50;
  // Shower coins credited after the bonus was saved; the last one to arrive saves them, so a
  // player who closes the game on the result screen keeps every coin the counter showed.
  std::int32_t showerCoinsToCome = 0;
  engine::Seconds waitSec{1.0f};
  bool prepare = false;  // OnPrepareLevel was raised for this visit of the main menu
};
