// Clips and a fixture for the audio tests: a mono ramp whose sample i is i / 1000, so positions
// read back exactly, and a world with one speaker playing into a 1000 Hz mixer.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

inline std::shared_ptr<AudioClip> RampClip(int frames, int sampleRate) {
  PcmData pcm{1, sampleRate, {}};
  for (int i = 0; i < frames; ++i) pcm.samples.push_back(static_cast<float>(i) / 1000.0f);
  return std::make_shared<AudioClip>("ramp", std::move(pcm));
}

/// A world whose mixer runs at 1000 frames per second, with a speaker holding a ramp of `RampFrames`.
template <int RampFrames>
class SpeakerTest : public WorldTest {
 protected:
  AudioSystem& audio = world.System<AudioSystem>();
  AudioSource* source = nullptr;

  void SetUp() override {
    audio.mixer = Mixer(1000);
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = RampClip(RampFrames, 1000);
  }
};

}  // namespace engine::testing
