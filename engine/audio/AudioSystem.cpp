/*
 * Holds the list of sources to sound and, once per frame, turns the real time elapsed into a whole
 * number of output frames that the mixer either renders or merely skips through. The static volume
 * accessors reach into the current world's system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {}

void AudioSystem::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) { std::erase(sources_, source); }

std::span<const float> AudioSystem::Mix(int frames) {
  output_.resize(static_cast<std::size_t>(std::max(frames, 0)) * 2);
  mixer.Render(sources_, globalVolume, output_);
  return output_;
}

void AudioSystem::EndFrame() {
  pendingFrames_ += static_cast<double>(world_.clock().unscaledDeltaTime) * mixer.sampleRate();
  const int frames = static_cast<int>(pendingFrames_);
  // The fraction of a frame left over waits for the next call: at 48000 Hz, 0.01666 s is 799.68
  // frames, so 799 now and 0.68 later.
  pendingFrames_ -= frames;
  if (listening) {
    Mix(frames);
  } else {
    output_.clear();
    mixer.Advance(sources_, frames);
  }
}

float AudioListener::volume() {
  World* world = World::Current();
  return world ? world->System<AudioSystem>().globalVolume : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (World* world = World::Current()) world->System<AudioSystem>().globalVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
