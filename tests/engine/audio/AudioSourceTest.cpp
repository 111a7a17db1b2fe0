/*
 * Drives one speaker with a 500-frame ramp through a 1000 Hz mixer and checks where playback
 * stands after starting, ending, looping, deactivating and copying. A tick of 0.05 s moves a
 * source on by 50 frames, and since ramp sample i is i / 1000, mixed values also tell the
 * position.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using AudioSourceTest = testing::SpeakerTest<500>;

TEST_F(AudioSourceTest, PlayRestartsFromSampleZero) {
  source->Play();
  Tick(6, 0.05f);  // 300 of the 500 frames
  ASSERT_TRUE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 300);

  source->Play();
  EXPECT_EQ(source->timeSamples(), 0);
  auto out = audio.Mix(2);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  // Output holds left and right in turn, so index 2 is the left side of the second frame.
  EXPECT_FLOAT_EQ(out[2], 0.001f);
}

TEST_F(AudioSourceTest, StopsAtTheEndUnlessLooping) {
  source->Play();
  Tick(11, 0.05f);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  Tick(11, 0.05f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 50) << "550 frames into a 500-frame loop";
}

TEST_F(AudioSourceTest, DeactivatingSilencesAndAnInactiveSourceRefusesToPlay) {
  source->Play();
  source->PlayOneShot(testing::RampClip(500, 1000));
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());

  source->gameObject()->SetActive(true);
  // Reactivating resumes nothing: the clip must be silent here as well as the one-shot.
  for (float sample : audio.Mix(4)) EXPECT_EQ(sample, 0.0f) << "the one-shot ended with the deactivation";
}

TEST_F(AudioSourceTest, CopyKeepsSettingsButPlaysNothing) {
  source->volume = 0.25f;
  source->Play();
  AudioSource* copy = Instantiate(source);
  EXPECT_FLOAT_EQ(copy->volume, 0.25f);
  EXPECT_EQ(copy->clip, source->clip);
  EXPECT_FALSE(copy->isPlaying());
}

}  // namespace
}  // namespace engine
