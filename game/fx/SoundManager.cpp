#include "game/fx/SoundManager.h"

#include "engine/runtime/Time.h"
#include "engine/services/Haptics.h"
#include "game/core/GameManager.h"
#include "game/core/ObstacleHitEvent.h"

namespace {

// Hits closer together than this in game time make one sound and one tap.
constexpr float kHitSoundInterval = 0.5f;

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}

// Entry `index` of a list used in turn; an empty list (a broken scene) plays nothing.
void PlayEntry(const std::vector<engine::Ref<engine::AudioSource>>& sources, std::int32_t index) {
  if (sources.empty()) return;
  Play(sources[static_cast<std::size_t>(index) % sources.size()]);
}

}  // namespace

void SoundManager::Awake() {
  ClaimInstance();
}

void SoundManager::OnEnable() {
  events.Subscribe(GameManager::OnLevelWin, this, &SoundManager::LevelClear);
  events.Subscribe(GameManager::OnLevelFail, this, &SoundManager::LevelFail);
  events.Subscribe(GameManager::OnLevelEnd, this, &SoundManager::LevelEnd);
  events.Subscribe(ObstacleHitEvent::OnHitObstacle, this, &SoundManager::HitObsta);
}

void SoundManager::OnDisable() { events.Clear(); }

void SoundManager::PlayStackSound() {
  const float now = engine::Time::time();
  // Game time stands still within a frame: a stack sound already played in this one.
  if (!(now - timer > 0.0f)) return;
  engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
  timer = now;
  PlayEntry(stackUpSounds, stackUpIndex);
  stackUpIndex += 1;
}

void SoundManager::StackDown() {
  const float now = engine::Time::time();
  if (!(now - timer > 0.0f)) return;
  if (stackUpIndex > 0) stackUpIndex -= 1;
  timer = now;
  Play(stackDownSound);
}

void SoundManager::HitObsta() {
  const float now = engine::Time::time();
  if (!(now - obstaTimer > kHitSoundInterval)) return;
  engine::Haptics::PlayPreset(engine::HapticPreset::RigidImpact);
  Play(hitObstaSound);
  obstaTimer = now;
}

void SoundManager::StopSounds() {
  if (coro) StopCoroutine(coro);
  if (pcCoro) StopCoroutine(pcCoro);
}

void SoundManager::ButtonSound() {
  engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
  Play(buttonClick);
}

void SoundManager::LevelEndScreen() {
  PlayEntry(levelEndScreenSound, lvlEndIndex);
  lvlEndIndex += 1;
  engine::Haptics::PlayPreset(engine::HapticPreset::RigidImpact);
}

void SoundManager::LevelClear() {
  StopSounds();
  Play(levelWin);
}

void SoundManager::LevelFail() {
  StopSounds();
  Play(failSound);
}

void SoundManager::LevelEnd() {
  StopSounds();
  stackUpIndex = 0;
}
