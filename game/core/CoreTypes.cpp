/*
 * Describes the core types to the engine's type registry through chains that pair a text name with
 * a member pointer. The compiler checks the pointers but not the names: renaming a member breaks
 * the build here, while a misspelt name still compiles. A new field or button call is not picked
 * up by itself; it needs its own entry in the chain of its type.
 */
#include "game/core/CoreTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/LevelPrefabs.h"
#include "game/core/Player.h"
#include "game/core/ScriptableLevelPrefabs.h"

void RegisterCoreTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // The same name can mean different things in two chains: Player's highscore is the number
  // compared with the score, GameManager's is the label that shows it.
  registry.Register<Player>("Player")
      .Field("level", &Player::level)
      .Field("highscore", &Player::highscore)
      .Field("coins", &Player::coins)
      .Field("maxEnergy", &Player::maxEnergy)
      .Field("energyFillrate", &Player::energyFillrate)
      .Field("maxSpeed", &Player::maxSpeed)
      .Field("acceleration", &Player::acceleration)
      .Field("deceleration", &Player::deceleration)
      .Field("vibration", &Player::vibration)
      .Field("tutorialPlayed", &Player::tutorialPlayed)
      .Field("failCounter", &Player::failCounter);

  // The operations are StartGame and the button bindings, which take no arguments; calls with
  // parameters, such as LevelFinish, are not listed. Neither is gameOver, which the page states
  // set. lvlMultiplier is listed, but entering the main menu resets it to 0, so a value set before
  // that does not last.
  registry.Register<GameManager>("GameManager")
      .Field("TapToPlay", &GameManager::TapToPlay)
      .Field("skipLevelButton", &GameManager::skipLevelButton)
      .Field("LevelwinCanvas", &GameManager::LevelwinCanvas)
      .Field("MainMenuCanvas", &GameManager::MainMenuCanvas)
      .Field("progressCanvas", &GameManager::progressCanvas)
      .Field("levelText", &GameManager::levelText)
      .Field("GameOverCanvas", &GameManager::GameOverCanvas)
      .Field("configBtn", &GameManager::configBtn)
      .Field("coinsText", &GameManager::coinsText)
      .Field("levelEndCoinsAmount", &GameManager::levelEndCoinsAmount)
      .Field("currentLevelCoinsText", &GameManager::currentLevelCoinsText)
      .Field("multiplierText", &GameManager::multiplierText)
      .Field("totalAmountText", &GameManager::totalAmountText)
      .Field("NextLevelButton", &GameManager::NextLevelButton)
      .Field("highscore", &GameManager::highscore)
      .Field("player", &GameManager::player)
      .Field("vibrationButton", &GameManager::vibrationButton)
      .Field("coinImages", &GameManager::coinImages)
      .Field("lvlMultiplier", &GameManager::lvlMultiplier)
      .Operation("StartGame", &GameManager::StartGame)
      .Operation("NextLevel", &GameManager::NextLevel)
      .Operation("SkipLevel", &GameManager::SkipLevel)
      .Operation("PlayAgain", &GameManager::PlayAgain)
      .Operation("DEBUGlevel", &GameManager::DEBUGlevel)
      .Operation("LevelFailed", &GameManager::LevelFailed)
      .Operation("OnNoVibration", &GameManager::OnNoVibration)
      .Operation("ChangeSound", &GameManager::ChangeSound)
      .Operation("Prepare", &GameManager::Prepare);

  engine::RegisterStruct<ScriptableLevelPrefabs>("ScriptableLevelPrefabs")
      .Field("skybox", &ScriptableLevelPrefabs::skybox)
      .Field("pistaMesh", &ScriptableLevelPrefabs::pistaMesh)
      .Field("levelPrefab", &ScriptableLevelPrefabs::levelPrefab)
      .Field("fog", &ScriptableLevelPrefabs::fog)
      .Field("fogColor", &ScriptableLevelPrefabs::fogColor)
      .Field("fogStartDistance", &ScriptableLevelPrefabs::fogStartDistance)
      .Field("fogEndDistance", &ScriptableLevelPrefabs::fogEndDistance);
  // The chain above describes the record's fields, and this call registers the same type as a data
  // asset. A new field therefore belongs in the chain and needs no change here.
  engine::RegisterDataAsset<ScriptableLevelPrefabs>();

  registry.Register<LevelPrefabs>("LevelPrefabs")
      .Field("debug", &LevelPrefabs::debug)
      .Field("levelPrefabs", &LevelPrefabs::levelPrefabs)
      .Field("tutorialPrefabs", &LevelPrefabs::tutorialPrefabs)
      .Field("LevelTransition", &LevelPrefabs::LevelTransition)
      .Field("currentStreet", &LevelPrefabs::currentStreet)
      .Field("player", &LevelPrefabs::player)
      .Field("level", &LevelPrefabs::level)
      .Field("lvlParent", &LevelPrefabs::lvlParent);
}
