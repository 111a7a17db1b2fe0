/*
 * Checks which audio sources the sound manager plays and which haptic taps go with them. Calls go
 * straight to the manager or arrive through the game manager and the obstacle-hit event. Each
 * source is a separate component, so a test learns the chosen variant by asking which one is
 * playing, and the reading helpers then silence everything. Ticks matter as much as calls, because
 * stack sounds are limited to one per frame and obstacle hits to one per half second.
 */
#include "game/fx/SoundManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/services/Haptics.h"
#include "game/stack/ObstacleHandler.h"
#include "tests/support/GameSceneTest.h"

namespace {

using engine::AudioSource;
using engine::HapticPreset;

/// A sound manager with every source set and three stack-up variants.
class SoundManagerTest : public game_testing::GameSceneTest {
 protected:
  SoundManager* sounds = nullptr;
  AudioSource *down = nullptr, *win = nullptr, *fail = nullptr, *click = nullptr, *hit = nullptr;
  std::vector<AudioSource*> ups, ends;

  // The manager is built with three stack-up and two end-screen variants. Stopping everything
  // after the first tick leaves silence for the test to start from.
  void SetUp() override {
    BuildScene([this] { sounds = MakeManager("Sounds", 3, 2); });
    Tick();
    StopAll();
  }

  // Points the fixture's source members at the manager just made. A test that builds a second
  // manager has to save the earlier pointers first.
  SoundManager* MakeManager(const std::string& name, int upCount, int endCount) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* manager = go->AddComponent<SoundManager>();
    auto source = [go] {
      auto* s = go->AddComponent<AudioSource>();
      s->clip = std::make_shared<engine::AudioClip>("beep", engine::PcmData{1, 1000, std::vector<float>(100, 0.5f)});
      return s;
    };
    manager->stackDownSound = down = source();
    manager->levelWin = win = source();
    manager->failSound = fail = source();
    manager->buttonClick = click = source();
    manager->hitObstaSound = hit = source();
    ups.clear();
    ends.clear();
    for (int i = 0; i < upCount; ++i) manager->stackUpSounds.push_back(ups.emplace_back(source()));
    for (int i = 0; i < endCount; ++i) manager->levelEndScreenSound.push_back(ends.emplace_back(source()));
    return manager;
  }

  void StopAll() {
    for (AudioSource* s : world->FindObjectsOfType<AudioSource>()) s->Stop();
  }
  /// Which of the sources play now; then silences them all for the next check.
  int PlayingUp() {
    // Gives the index of the playing variant, or -1 when all are silent. If several played, the
    // last would be reported.
    int found = -1;
    for (std::size_t i = 0; i < ups.size(); ++i)
      if (ups[i]->isPlaying()) found = static_cast<int>(i);
    StopAll();
    return found;
  }
  // Reads the state before silencing, and silences every source in the scene, so a test can ask
  // about one source per sound.
  bool Playing(AudioSource* s) {
    bool playing = s->isPlaying();
    StopAll();
    return playing;
  }
  int Taps(HapticPreset preset) { return world->System<engine::HapticsSystem>().PlayCount(preset); }
};

// With three variants, five plays give 0, 1, 2, 0, 1. The tick after each play opens the next
// frame for another stack sound.
TEST_F(SoundManagerTest, StackUpSoundsStepThroughTheirVariantsAndWrap) {
  std::vector<int> played;
  for (int i = 0; i < 5; ++i) {
    sounds->PlayStackSound();
    played.push_back(PlayingUp());
    Tick();
  }
  EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(Taps(HapticPreset::SoftImpact), 5);
}

// Of three requests in one frame the first alone counts, for the sound and the tap. It leaves
// variant 1 next; the stack-down takes that back to 0, the following piece plays 0, and two more
// stack-downs show that the step stops at 0 and does not wrap to 2.
TEST_F(SoundManagerTest, OneStackSoundPerFrameWhetherUpOrDown) {
  sounds->PlayStackSound();
  sounds->PlayStackSound();
  sounds->StackDown();
  EXPECT_EQ(PlayingUp(), 0);
  EXPECT_EQ(Taps(HapticPreset::SoftImpact), 1);
  Tick();
  // A stack-down in the next frame steps back, so the next piece repeats the same variant.
  sounds->StackDown();
  EXPECT_TRUE(Playing(down));
  Tick();
  sounds->PlayStackSound();
  EXPECT_EQ(PlayingUp(), 0);
  Tick();
  sounds->StackDown();
  Tick();
  sounds->StackDown();  // already at the first variant: it stays there and still sounds
  EXPECT_TRUE(Playing(down));
  Tick();
  sounds->PlayStackSound();
  EXPECT_EQ(PlayingUp(), 0);
}

TEST_F(SoundManagerTest, ObstacleHitsCloserThanHalfASecondSoundOnce) {
  Tick(60);  // the hit window counts from game time 0
  // Frames waited before a hit and whether it should sound. The third row comes 18 + 18 = 36
  // frames, 0.6 s, after the hit that sounded, so the ignored hit in between must not restart the
  // window. The last two rows stand either side of the limit, at 29 and 31 frames.
  struct Step {
    int framesBefore;
    bool sounds;
  } steps[] = {{0, true}, {18, false}, {18, true}, {29, false}, {2, true}};
  for (const Step& step : steps) {
    Tick(step.framesBefore);
    const int taps = Taps(HapticPreset::RigidImpact);
    ObstacleHandler::OnHitObstacle.Raise();
    EXPECT_EQ(Playing(hit), step.sounds) << "after " << step.framesBefore << " frames";
    EXPECT_EQ(Taps(HapticPreset::RigidImpact) - taps, step.sounds ? 1 : 0);
  }
}

// Two pieces leave variant 2 next. After the level ends the next stack sound is variant 0 again,
// and the losing end plays the fail sound.
TEST_F(SoundManagerTest, LevelEndResetsTheVariantsBeforeTheJingle) {
  game->StartGame();
  for (int i = 0; i < 2; ++i) {
    sounds->PlayStackSound();
    Tick();
  }
  StopAll();
  game->LevelFinish(true);
  EXPECT_TRUE(Playing(win));
  sounds->PlayStackSound();
  EXPECT_EQ(PlayingUp(), 0);

  game->NextLevel();
  game->StartGame();
  game->LevelFinish(false);
  EXPECT_TRUE(Playing(fail));
}

TEST_F(SoundManagerTest, LevelEndScreenSoundsTakeTurnsAcrossLevels) {
  std::vector<bool> first;
  for (int i = 0; i < 4; ++i) {
    const int taps = Taps(HapticPreset::RigidImpact);
    sounds->LevelEndScreen();
    first.push_back(ends[0]->isPlaying());
    // With two sources, being different means that exactly one of them is playing.
    EXPECT_NE(ends[0]->isPlaying(), ends[1]->isPlaying());
    EXPECT_EQ(Taps(HapticPreset::RigidImpact) - taps, 1);
    StopAll();
    if (i == 1) {
      game->StartGame();
      game->LevelFinish(true);
      StopAll();
    }
  }
  EXPECT_EQ(first, (std::vector<bool>{true, false, true, false}));
  sounds->ButtonSound();
  EXPECT_TRUE(Playing(click));
}

TEST_F(SoundManagerTest, ASecondManagerPlaysLevelSoundsButIsNotTheInstance) {
  // Saved because building the second manager repoints win to its own source.
  AudioSource* firstWin = win;
  SoundManager* second = MakeManager("MoreSounds", 1, 1);
  Tick();
  EXPECT_EQ(SoundManager::Instance.get(), sounds);
  EXPECT_NE(second, sounds);
  game->StartGame();
  game->LevelFinish(true);
  EXPECT_TRUE(firstWin->isPlaying());
  EXPECT_TRUE(win->isPlaying());

  // Disabled and enabled again, a manager hears each later hit once.
  StopAll();
  second->SetEnabled(false);
  second->SetEnabled(true);
  // 40 frames are about 0.67 s, enough to clear the half-second hit window of both managers.
  Tick(40);
  const int taps = Taps(HapticPreset::RigidImpact);
  ObstacleHandler::OnHitObstacle.Raise();
  EXPECT_EQ(Taps(HapticPreset::RigidImpact) - taps, 2);  // one per manager
}

}  // namespace
