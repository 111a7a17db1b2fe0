// SoundManager: plays the game's effect sounds and most of its vibrations. Every sound is a
// source set in the scene, restarted from its beginning by one play call; the stack sounds step
// through their variants as the stack grows and shrinks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"

/// The first SoundManager created; a later one still plays the level sounds but is not registered.
class SoundManager : public engine::Behaviour,
                     public engine::SingleInstance<SoundManager, engine::InstancePolicy::KeepFirstIgnoreLater> {
 public:
  engine::Ref<engine::AudioSource> stackDownSound;
  engine::Ref<engine::AudioSource> levelWin;
  engine::Ref<engine::AudioSource> failSound;
  engine::Ref<engine::AudioSource> buttonClick;
  engine::Ref<engine::AudioSource> hitObstaSound;
  /// Played in order as the stack grows, wrapping after the last; must not be empty.
  std::vector<engine::Ref<engine::AudioSource>> stackUpSounds;
  /// Played in turn by LevelEndScreen; must not be empty.
  std::vector<engine::Ref<engine::AudioSource>> levelEndScreenSound;

  void Awake();
  void OnEnable();
  void OnDisable();

  /// A collectible starts flying into the stack: the next stack-up sound and a soft tap, at most once a frame.
  void PlayStackSound();
  /// A piece leaves the stack in flight: the stack-down sound, at most once a frame, sharing the frame with PlayStackSound.
  void StackDown();
  /// The hit sound and a rigid tap, at most once per 0.5 s of game time.
  void HitObsta();
  void StopSounds();
  void ButtonSound();
  void LevelEndScreen();
  // Bound to animation events or buttons in some scenes; they have nothing to do.
  void PlayFootSteps() {}
  void StopFootSteps() {}

 private:
  void LevelClear();
  void LevelFail();
  void LevelEnd();

  float timer = 0.0f;  // game time of the last stack sound, up or down
  std::int32_t stackUpIndex = 0;
  engine::Coroutine coro;    // StopSounds ends these; nothing here starts them
  engine::Coroutine pcCoro;
  std::int32_t lvlEndIndex = 0;  // never reset
  float obstaTimer = 0.0f;       // game time of the last hit sound
  engine::SubscriptionSet events;
};
