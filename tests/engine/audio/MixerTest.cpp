/*
 * Checks the mixer's arithmetic on a 100-frame ramp, and then that a world nobody listens to keeps
 * time exactly like one that is heard. The first half compares mixed samples with values worked
 * out by hand. The second runs the same sounds twice, once through Mix and once through Advance,
 * and compares what follows. Output is interleaved stereo, so frame i sits at indices 2i and 2i +
 * 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
  // Its length also decides how many frames the test mixes.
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
  // The one-shot's two samples are 0 and 0.001, so at half volume it adds 0.0005 to the second
  // frame and nothing to the third.
  source->PlayOneShot(testing::RampClip(2, 1000), 0.5f);

  auto out = audio.Mix(3);
  EXPECT_NEAR(out[2], 0.001f + 0.0005f, 1e-6f);
  EXPECT_NEAR(out[4], 0.002f, 1e-6f) << "the two-frame one-shot has ended";
  EXPECT_TRUE(source->isPlaying());
}

// The same voices mixed and merely advanced, frame by frame in the same lengths, must reach the
// same places: whatever plays after a silent stretch sounds as it would have after a heard one.
struct AdvanceCase {
  const char* name;
  float pitch;
  bool loop;
  int frames;  // before listening, in frames of kFrame
};

constexpr int kFrame = 20;

class MixerAdvanceTest : public MixerTest, public ::testing::WithParamInterface<AdvanceCase> {
 protected:
  /// Plays the clip and a one-shot from their starts, moves them on with `moveOn` a frame at a
  /// time, then returns what the next frames sound like.
  template <class MoveOn>
  std::vector<float> SoundAfter(MoveOn moveOn) {
    source->Play();
    source->PlayOneShot(testing::RampClip(37, 1000), 0.5f);
    // The last step is cut to what remains: 90 frames go as four steps of 20 and one of 10, so a
    // run never overshoots its count.
    for (int done = 0; done < GetParam().frames; done += kFrame) moveOn(std::min(kFrame, GetParam().frames - done));
    // Three frames' worth are listened to, and copied out so that the first run's sound can be
    // compared after the second has mixed again.
    auto out = audio.Mix(3 * kFrame);
    return {out.begin(), out.end()};
  }
};

TEST_P(MixerAdvanceTest, AdvancingWithoutMixingEndsAndWrapsOnTheSameSample) {
  source->pitch = GetParam().pitch;
  source->loop = GetParam().loop;
  // Both runs use the same source; the second starts over because SoundAfter calls Play, which
  // goes back to sample zero.
  const std::vector<float> heard = SoundAfter([&](int frames) { audio.Mix(frames); });
  const bool playingHeard = source->isPlaying();
  const int positionHeard = source->timeSamples();
  const std::vector<float> unheard = SoundAfter([&](int frames) { audio.mixer.Advance(audio.sources(), frames); });
  EXPECT_EQ(source->isPlaying(), playingHeard);
  EXPECT_EQ(source->timeSamples(), positionHeard);
  // Compared exactly, not within a tolerance: Advance has to land on the very same fractional
  // position as Mix, or the interpolated samples would differ.
  EXPECT_EQ(unheard, heard);
}

// At pitch 0.7, 470 frames cover about 329 samples, which wraps the 100-sample clip three times.
// At pitch 3, 30 frames reach sample 90, just short of the end. 97 frames leave three samples to
// hear.
INSTANTIATE_TEST_SUITE_P(Cases, MixerAdvanceTest,
                         ::testing::Values(AdvanceCase{"EndsInsideAFrame", 1.0f, false, 90},
                                           AdvanceCase{"EndsOnAFrameEdge", 1.0f, false, 100},
                                           AdvanceCase{"AlmostEnded", 1.0f, false, 97},
                                           AdvanceCase{"OddPitchLoopsManyTimes", 0.7f, true, 470},
                                           AdvanceCase{"FastOneShotEndsFirst", 3.0f, false, 30},
                                           AdvanceCase{"PitchZeroHolds", 0.0f, false, 60}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MixerTest, OnlyAListenedWorldMixesItsFrames) {
  source->Play();
  Tick(1, 0.05f);
  EXPECT_TRUE(audio.output().empty()) << "nobody hears this world";
  EXPECT_EQ(source->timeSamples(), 50) << "the clip still moved on";

  audio.listening = true;
  Tick(1, 0.05f);
  // 0.05 s at 1000 Hz is 50 frames, with two channels each. The first must be ramp sample 50,
  // since the unheard tick had already used up the 50 before it.
  ASSERT_EQ(audio.output().size(), 100u);
  EXPECT_NEAR(audio.output()[0], 0.050f, 1e-6f) << "the mix goes on from where the silence left it";
}

}  // namespace
}  // namespace engine
