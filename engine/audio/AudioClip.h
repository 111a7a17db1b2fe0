// AudioClip: a sound held in memory as interleaved float PCM, shared by every source that plays it.
// Clips come from WAV files in assets/sounds or are built in code (tests, generated tones).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, PcmData pcm);

  /// Loads a WAV file, named after the file; on failure returns null and says why in `error`,
  /// naming the file and the place in it.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);

  const std::string& name() const { return name_; }
  int channels() const { return pcm_.channels; }
  int frequency() const { return pcm_.sampleRate; }
  /// Length in sample frames (one value per channel each).
  int samples() const { return frames_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(pcm_.sampleRate); }
  /// Sample of `channel` at `frame`; 0 outside the clip.
  float Sample(int frame, int channel) const {
    return frame >= 0 && frame < frames_ ? pcm_.samples[static_cast<std::size_t>(frame) * pcm_.channels + channel] : 0.0f;
  }

 private:
  std::string name_;
  PcmData pcm_;
  int frames_;
};

}  // namespace engine
