#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct MixCase {
  const char* name;
  float volume;
  float globalVolume;
  float pitch;
  std::vector<float> expected;  // left channel of the first frames
};

using MixerTest = testing::SpeakerTest<100>;

class MixerCaseTest : public MixerTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(MixerCaseTest, AppliesVolumePitchAndGlobalVolume) {
  const MixCase& c = GetParam();
  source->volume = c.volume;
  source->pitch = c.pitch;
  AudioListener::SetVolume(c.globalVolume);
  source->Play();

  auto out = audio.Mix(static_cast<int>(c.expected.size()));
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_NEAR(out[i * 2], c.expected[i], 1e-6f) << "frame " << i;
    EXPECT_FLOAT_EQ(out[i * 2 + 1], out[i * 2]) << "a mono clip sounds the same on both sides";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerCaseTest,
                         ::testing::Values(MixCase{"Plain", 1.0f, 1.0f, 1.0f, {0, 0.001f, 0.002f, 0.003f}},
                                           MixCase{"HalfVolume", 0.5f, 1.0f, 1.0f, {0, 0.0005f, 0.001f}},
                                           MixCase{"GlobalVolume", 1.0f, 0.25f, 1.0f, {0, 0.00025f, 0.0005f}},
                                           MixCase{"GlobalMuted", 1.0f, 0.0f, 1.0f, {0, 0, 0}},
                                           MixCase{"BothVolumes", 0.5f, 0.5f, 1.0f, {0, 0.00025f, 0.0005f}},
                                           MixCase{"DoublePitch", 1.0f, 1.0f, 2.0f, {0, 0.002f, 0.004f, 0.006f}},
                                           MixCase{"HalfPitchInterpolates", 1.0f, 1.0f, 0.5f,
                                                   {0, 0.0005f, 0.001f, 0.0015f}},
                                           MixCase{"VolumeAboveOneClamps", 3.0f, 1.0f, 1.0f, {0, 0.001f}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MixerTest, OneShotsAddOnTopOfTheClipAndEndOnTheirOwn) {
  source->Play();
  source->PlayOneShot(testing::RampClip(2, 1000), 0.5f);

  auto out = audio.Mix(3);
  EXPECT_NEAR(out[2], 0.001f + 0.0005f, 1e-6f);
  EXPECT_NEAR(out[4], 0.002f, 1e-6f) << "the two-frame one-shot has ended";
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace engine
