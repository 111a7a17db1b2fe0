/*
 * Keeps one main voice and a list of one-shots in voices_, and is registered with the AudioSystem
 * from OnEnable to OnDisable. Starting a sound needs a clip and an active, enabled source;
 * otherwise the call does nothing.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  // Replaces the voice already there, so playing again starts over.
  voices_.main = AudioVoice{clip, 0.0, 1.0f};
  voices_.playing = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  voices_.oneShots.push_back(AudioVoice{std::move(oneShot), 0.0, volumeScale});
}

void AudioSource::Stop() {
  voices_.playing = false;
  voices_.main.clip.reset();
  voices_.oneShots.clear();
}

void AudioSource::OnEnable() {
  world()->System<AudioSystem>().Add(this);
  // Runs at every enable, not just the first.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* system = world()->FindSystem<AudioSystem>()) system->Remove(this);
}

}  // namespace engine
