// AudioSystem: the world's sound service. Keeps the enabled sources and the global volume, and
// at the end of every frame mixes one frame's worth of sound for the backend to copy, or, with no
// backend listening, only moves the sources on.
#pragma once

#include <span>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world);

  /// The global volume that scales every source, 0..1.
  float globalVolume = 1.0f;
  /// Set by a backend while it copies output() to a device. Nobody hears a world without one,
  /// so its frames skip the mixing, which costs a headless run more than anything it hears.
  bool listening = false;
  Mixer mixer;

  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  const std::vector<AudioSource*>& sources() const { return sources_; }

  /// Mixes `frames` stereo frames now (used by EndFrame; callable by a backend that pulls).
  std::span<const float> Mix(int frames);
  /// What the last frame mixed: interleaved stereo at mixer.sampleRate(); empty when not listening.
  std::span<const float> output() const { return output_; }

  /// Mixes the real length of the frame that just ended, so sounds run at real speed whatever
  /// the time scale, headless or not.
  void EndFrame() override;

 private:
  World& world_;
  std::vector<AudioSource*> sources_;
  std::vector<float> output_;
  double pendingFrames_ = 0.0;
};

/// The global volume of the current world, as game code reads and writes it.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
