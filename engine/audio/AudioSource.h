// AudioSource: plays a clip (and one-shot clips) with its own volume and pitch. The Mixer reads
// and advances it; a disabled or inactive source is silent and stops.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"

namespace engine {

/// One clip being played: its read position in clip frames, fractional under pitch.
struct AudioVoice {
  std::shared_ptr<const AudioClip> clip;
  double position = 0.0;
  float volumeScale = 1.0f;
};

class AudioSource : public Behaviour {
 public:
  // Scene-set.
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed factor; 0 holds the sound
  bool loop = false;
  bool playOnAwake = false;

  /// Starts `clip` from sample 0, also when it is already playing.
  void Play();
  /// Plays `oneShot` once on top of whatever plays; Play leaves it alone, Stop ends it.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  /// Ends the clip and every one-shot.
  void Stop();
  /// True while `clip` plays (one-shots are not counted).
  bool isPlaying() const { return voices_.playing; }
  /// Read position of `clip` in sample frames.
  int timeSamples() const { return voices_.playing ? static_cast<int>(voices_.main.position) : 0; }

  void OnEnable();
  void OnDisable();

 private:
  friend class Mixer;
  // A copy has the settings but plays nothing yet.
  struct Voices {
    AudioVoice main;
    bool playing = false;
    std::vector<AudioVoice> oneShots;
  };
  NotCopied<Voices> voices_;
};

}  // namespace engine
