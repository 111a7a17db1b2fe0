// Clips for the audio tests: a mono ramp whose sample i is i / 1000, so positions read back exactly.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::testing {

inline std::shared_ptr<AudioClip> RampClip(int frames, int sampleRate) {
  PcmData pcm{1, sampleRate, {}};
  for (int i = 0; i < frames; ++i) pcm.samples.push_back(static_cast<float>(i) / 1000.0f);
  return std::make_shared<AudioClip>("ramp", std::move(pcm));
}

}  // namespace engine::testing
