// WebAudioOutput: plays what the world's AudioSystem mixed each frame through Web Audio. Browsers
// start sound only from a user's gesture, so the audio context is made (or resumed) on the first
// touch, click or key; mixes before that are dropped, never played late.
#pragma once

#include <span>

namespace platform::web {

class WebAudioOutput {
 public:
  /// Arms the gesture listeners; `sampleRate` is the mixer's rate (the browser resamples).
  explicit WebAudioOutput(int sampleRate);
  ~WebAudioOutput();
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  /// Schedules one frame's interleaved stereo mix right after the previous one.
  void Queue(std::span<const float> stereo);
  /// The audio context runs (a gesture has started it).
  bool playing() const;
};

}  // namespace platform::web
