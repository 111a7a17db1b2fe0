// SdlAudioOutput: copies what the world's AudioSystem mixed each frame to SDL's audio device.
// Without a device (none present, or SDL_AUDIODRIVER=dummy refusing) the game runs silent.
#pragma once

#include <SDL.h>

#include <span>
#include <string>

namespace platform {

class SdlAudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  /// Opens the default device for interleaved stereo float at `sampleRate`; false with the
  /// reason when there is none.
  bool Open(int sampleRate, std::string& error);
  bool open() const { return device_ != 0; }

  /// Queues one frame's mix. The queue is kept short: after a stall the oldest sound is
  /// dropped rather than played late.
  void Queue(std::span<const float> stereo);
  /// Bytes waiting in the device queue.
  unsigned queuedBytes() const;

 private:
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 48000;
};

}  // namespace platform
