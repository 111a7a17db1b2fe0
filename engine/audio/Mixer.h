// Mixer: renders playing AudioSources into an interleaved stereo float buffer at the output rate
// and advances them; the backend only copies the buffer to the device.
#pragma once

#include <span>

namespace engine {

class AudioSource;
struct AudioVoice;

class Mixer {
 public:
  explicit Mixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}
  int sampleRate() const { return sampleRate_; }

  /// Overwrites `out` (left, right, left, right, ...) with the sum of the sources, each scaled by
  /// its volume and the global volume and resampled by its pitch, then moves every source on by
  /// out.size() / 2 frames. A source that runs off the end of a clip without `loop` stops.
  void Render(std::span<AudioSource* const> sources, float globalVolume, std::span<float> out) const;
  /// Moves every source on by `frames` exactly as Render would, without making the sound: a world
  /// that nobody hears still starts and ends its sounds on the same sample.
  void Advance(std::span<AudioSource* const> sources, int frames) const;

 private:
  /// Calls `play(voice, gain, step, loop)` for every sounding voice and ends those it returns
  /// false for.
  template <class Play>
  void PlayVoices(std::span<AudioSource* const> sources, float globalVolume, Play play) const;

  int sampleRate_;
};

}  // namespace engine
