#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "game/core/SaveSystem.h"

GameEvent GameManager::OnNextLevel;
GameEvent GameManager::OnPrepareLevel;
GameEvent GameManager::OnLevelWin;
GameEvent GameManager::OnLevelEnd;
GameEvent GameManager::OnLevelFail;
GameEvent GameManager::OnCollectCoin;

namespace {

// Coin sums wrap like the 32-bit integers they are stored as, instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b);
}
std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) * b);
}

// The level number and the fail counter only count up; at the largest number they stay there,
// so a profile saved at the limit never turns negative.
void CountUp(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) counter += 1;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

void Write(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void GameManager::Awake() {
  engine::Time::SetTargetFrameRate(60);
  vibration = true;
  if (ClaimInstance()) gameOver = true;
  if (!player) {
    // A scene without the profile is broken; a fresh one on this object keeps the run going.
    engine::Log::Error("GameManager on \"" + gameObject()->name + "\": field player is not set; using a new profile");
    player = gameObject()->AddComponent<Player>();
  }
  player->LoadPlayer();
  Write(highscore, std::to_string(player->highscore));
  Write(coinsText, std::to_string(player->coins));
  // Quietly: the switch only mirrors vibration being on, it must not run its bound calls.
  if (vibrationButton) vibrationButton->SetIsOnWithoutNotify(false);
}

void GameManager::Start() {
  // A duplicate that removes itself at the end of this frame must not prepare the level again.
  if (Instance.get() != this) return;
  SetPageState(PageState::MainMenu);
}

void GameManager::SetPageState(PageState state) {
  Show(MainMenuCanvas, false);
  Show(progressCanvas, false);
  Show(LevelwinCanvas, false);
  Show(GameOverCanvas, false);
  Show(TapToPlay, false);
  if (configBtn) configBtn->CloseConfig();
  Show(skipLevelButton, player->failCounter > 1);

  switch (state) {
    case PageState::MainMenu:
      lvlMultiplier = 0;
      Write(levelText, "Level " + std::to_string(player->level));
      gameOver = true;
      Show(MainMenuCanvas, true);
      if (!prepare) {
        OnPrepareLevel.Raise();
        prepare = true;
      }
      Show(TapToPlay, true);
      break;
    case PageState::Play:
      prepare = false;
      currentLevelCoins = 0;
      Show(progressCanvas, true);
      gameOver = false;
      break;
    case PageState::LevelWin:
      Show(LevelwinCanvas, true);
      break;
    case PageState::GameOver:
      Show(progressCanvas, true);
      Show(GameOverCanvas, true);
      break;
  }
}

void GameManager::StartGame() {
  currentLevelCoins = 0;
  OnNextLevel.Raise();
  SetPageState(PageState::Play);
  engine::Analytics::LevelStarted(std::to_string(player->level));
}

void GameManager::LevelFinish(bool win) {
  if (gameOver) return;
  player->tutorialPlayed = true;
  gameOver = true;
  OnLevelEnd.Raise();
  // The level just played: a win raises the number only below.
  engine::Analytics::LevelFinished(win, static_cast<float>(player->level), std::to_string(player->level));
  if (win) {
    LevelEndingCoins();
    player->failCounter = 0;
    levelFailCounter = 0;
    CountUp(player->level);
    OnLevelWin.Raise();
    SetPageState(PageState::LevelWin);
  } else {
    OnLevelFail.Raise();
    CountUp(player->failCounter);
    SetPageState(PageState::GameOver);
    levelFailCounter += 1;
  }
  if (score > player->highscore) {
    player->highscore = score;
    Write(highscore, std::to_string(player->highscore));
  }
  SaveSystem::SavePlayer(*player);
}

void GameManager::LevelEndingCoins() {
  Write(currentLevelCoinsText, std::to_string(currentLevelCoins));
  if (NextLevelButton) NextLevelButton->gameObject()->SetActive(false);
  const std::int32_t bonus = WrappingMultiply(lvlMultiplier, currentLevelCoins);
  Write(levelEndCoinsAmount, std::to_string(bonus));
  Write(totalAmountText, std::to_string(WrappingAdd(bonus, currentLevelCoins)));
  // The last coins of the bonus arrive one by one with the coin images of the shower.
  const std::int32_t images = std::min(maxImageCoins, bonus);
  player->coins = WrappingAdd(player->coins, WrappingAdd(bonus, -images));
  SaveSystem::SavePlayer(*player);
  showerCoinsToCome = images;
  Write(coinsText, std::to_string(player->coins));
  Write(multiplierText, "x" + std::to_string(lvlMultiplier));
  StartCoroutine(SpawnLevelEndCoins(images));
}

engine::Routine GameManager::SpawnLevelEndCoins(int c) {
  co_await waitSec;
  for (int i = 0; i < c; ++i) OnCoinCollect(0, true);
  if (NextLevelButton) NextLevelButton->gameObject()->SetActive(true);
}

void GameManager::OnCoinCollect(int amount, bool showImage) {
  if (showImage && !coinImages.empty()) {
    Show(coinImages[static_cast<std::size_t>(coinIndex) % coinImages.size()], true);
    coinIndex += 1;
  }
  if (amount == 0) return;
  currentLevelCoins = WrappingAdd(currentLevelCoins, amount);
  player->coins = WrappingAdd(player->coins, amount);
  Write(coinsText, std::to_string(player->coins));
  OnCollectCoin.Raise();
  if (showerCoinsToCome > 0 && --showerCoinsToCome == 0) SaveSystem::SavePlayer(*player);
  // Coins arriving after the level ended (the bonus shower) each give a tap.
  if (gameOver) engine::Haptics::PlayPreset(engine::HapticPreset::RigidImpact);
}

void GameManager::SetMultiply(int amount) {
  if (lvlMultiplier < amount) lvlMultiplier = amount;
}

void GameManager::NextLevel() {
  // The main menu prepares once more, since play cleared `prepare`: preparing must be repeatable.
  OnPrepareLevel.Raise();
  SetPageState(PageState::MainMenu);
}

void GameManager::SkipLevel() {
  CountUp(player->level);
  NextLevel();
}

void GameManager::DEBUGlevel() {
  player->failCounter = 0;
  CountUp(player->level);
  NextLevel();
}

void GameManager::PlayAgain() { SetPageState(PageState::MainMenu); }

void GameManager::LevelFailed() { CountUp(player->failCounter); }

void GameManager::Prepare() { OnPrepareLevel.Raise(); }

void GameManager::OnNoVibration() {
  if (vibration) {
    vibration = false;
    engine::Haptics::SetHapticsActive(false);
  } else {
    vibration = true;
    engine::Haptics::SetHapticsActive(true);
    engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  }
}

void GameManager::ChangeSound() { engine::AudioListener::SetVolume(engine::AudioListener::volume() < 0.5f ? 1.0f : 0.0f); }
