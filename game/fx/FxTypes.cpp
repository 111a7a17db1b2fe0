#include "game/fx/FxTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/fx/SoundManager.h"

void RegisterFxTypes() {
  engine::TypeRegistry::Get()
      .Register<SoundManager>("SoundManager")
      .Field("stackDownSound", &SoundManager::stackDownSound)
      .Field("levelWin", &SoundManager::levelWin)
      .Field("failSound", &SoundManager::failSound)
      .Field("buttonClick", &SoundManager::buttonClick)
      .Field("hitObstaSound", &SoundManager::hitObstaSound)
      .Field("stackUpSounds", &SoundManager::stackUpSounds)
      .Field("levelEndScreenSound", &SoundManager::levelEndScreenSound)
      .Operation("ButtonSound", &SoundManager::ButtonSound)
      .Operation("LevelEndScreen", &SoundManager::LevelEndScreen)
      .Operation("PlayFootSteps", &SoundManager::PlayFootSteps)
      .Operation("StopFootSteps", &SoundManager::StopFootSteps)
      .Operation("PlayStackSound", &SoundManager::PlayStackSound)
      .Operation("StopSounds", &SoundManager::StopSounds);
}
