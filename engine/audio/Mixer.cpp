#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {

void Mixer::Render(std::span<AudioSource* const> sources, float globalVolume, std::span<float> out) const {
  std::fill(out.begin(), out.end(), 0.0f);
  const float master = std::clamp(globalVolume, 0.0f, 1.0f);
  for (AudioSource* source : sources) {
    const float gain = std::clamp(source->volume, 0.0f, 1.0f) * master;
    const float pitch = std::max(source->pitch, 0.0f);
    if (source->voices_.playing && !MixVoice(source->voices_.main, gain, pitch, source->loop, out)) {
      source->voices_.playing = false;
      source->voices_.main.clip.reset();
    }
    auto& shots = source->voices_.oneShots;
    std::erase_if(shots, [&](AudioVoice& v) { return !MixVoice(v, gain * v.volumeScale, pitch, false, out); });
  }
}

bool Mixer::MixVoice(AudioVoice& voice, float gain, float pitch, bool loop, std::span<float> out) const {
  const AudioClip& clip = *voice.clip;
  const int length = clip.samples();
  if (length == 0) return false;
  const double step = static_cast<double>(pitch) * clip.frequency() / sampleRate_;
  const int right = clip.channels() > 1 ? 1 : 0;
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    if (voice.position >= length) {
      if (!loop) return false;
      voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
    // Linear interpolation between neighbouring frames; a looping clip wraps to its start.
    const int frame = static_cast<int>(voice.position);
    const float t = static_cast<float>(voice.position - frame);
    const int next = frame + 1 < length ? frame + 1 : (loop ? 0 : length);
    out[i] += gain * (clip.Sample(frame, 0) + (clip.Sample(next, 0) - clip.Sample(frame, 0)) * t);
    out[i + 1] += gain * (clip.Sample(frame, right) + (clip.Sample(next, right) - clip.Sample(frame, right)) * t);
    voice.position += step;
  }
  return loop || voice.position < length;
}

}  // namespace engine
