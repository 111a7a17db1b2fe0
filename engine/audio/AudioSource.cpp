#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  main_ = AudioVoice{clip, 0.0, 1.0f};
  playing_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  oneShots_.push_back(AudioVoice{std::move(oneShot), 0.0, volumeScale});
}

void AudioSource::Stop() {
  playing_ = false;
  main_.clip.reset();
  oneShots_.clear();
}

void AudioSource::OnEnable() {
  world()->System<AudioSystem>().Add(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* system = world()->FindSystem<AudioSystem>()) system->Remove(this);
}

}  // namespace engine
