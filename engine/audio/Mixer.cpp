#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

// How many of the `limit` read positions from `position`, `step` apart, fall before `length`.
// Positions are taken as position + i * step, not summed one by one, so that mixing and merely
// advancing reach the same position whatever the length of their stretches.
int SamplesBefore(double position, double step, int length, int limit) {
  if (!(step > 0.0)) return limit;  // pitch 0 holds the sound where it is
  const double estimate = std::ceil((length - position) / step);
  int n = estimate >= limit ? limit : std::max(1, static_cast<int>(estimate));
  while (n > 1 && position + (n - 1) * step >= length) --n;
  while (n < limit && position + n * step < length) ++n;
  return n;
}

// Moves a voice through `frames` output frames, handing each stretch that stays inside its clip
// to `stretch(first output frame, count, position at the first)`; false once the voice has ended.
template <class Stretch>
bool Walk(AudioVoice& voice, double step, bool loop, int frames, Stretch stretch) {
  const int length = voice.clip->samples();
  if (length == 0) return false;
  for (int done = 0; done < frames;) {
    if (voice.position >= length) {
      if (!loop) return false;
      voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
    const int count = SamplesBefore(voice.position, step, length, frames - done);
    stretch(done, count, voice.position);
    voice.position += count * step;
    done += count;
  }
  return loop || voice.position < length;
}

}  // namespace

template <class Play>
void Mixer::PlayVoices(std::span<AudioSource* const> sources, float globalVolume, Play play) const {
  const float master = std::clamp(globalVolume, 0.0f, 1.0f);
  for (AudioSource* source : sources) {
    const float gain = std::clamp(source->volume, 0.0f, 1.0f) * master;
    const double pitch = source->pitch > 0.0f ? source->pitch : 0.0;
    auto step = [&](const AudioVoice& v) { return pitch * v.clip->frequency() / sampleRate_; };
    AudioVoice& main = source->voices_.main;
    if (source->voices_.playing && !play(main, gain, step(main), source->loop)) {
      source->voices_.playing = false;
      main.clip.reset();
    }
    std::erase_if(source->voices_.oneShots,
                  [&](AudioVoice& v) { return !play(v, gain * v.volumeScale, step(v), false); });
  }
}

void Mixer::Render(std::span<AudioSource* const> sources, float globalVolume, std::span<float> out) const {
  std::fill(out.begin(), out.end(), 0.0f);
  const int frames = static_cast<int>(out.size() / 2);
  PlayVoices(sources, globalVolume, [&](AudioVoice& voice, float gain, double step, bool loop) {
    const AudioClip& clip = *voice.clip;
    const int length = clip.samples();
    const int right = clip.channels() > 1 ? 1 : 0;
    return Walk(voice, step, loop, frames, [&](int first, int count, double start) {
      float* o = out.data() + static_cast<std::size_t>(first) * 2;
      for (int i = 0; i < count; ++i, o += 2) {
        // Linear interpolation between neighbouring frames; a looping clip wraps to its start.
        const double position = start + i * step;
        const int frame = static_cast<int>(position);
        const float t = static_cast<float>(position - frame);
        const int next = frame + 1 < length ? frame + 1 : (loop ? 0 : length);
        o[0] += gain * (clip.Sample(frame, 0) + (clip.Sample(next, 0) - clip.Sample(frame, 0)) * t);
        o[1] += gain * (clip.Sample(frame, right) + (clip.Sample(next, right) - clip.Sample(frame, right)) * t);
      }
    });
  });
}

void Mixer::Advance(std::span<AudioSource* const> sources, int frames) const {
  PlayVoices(sources, 1.0f, [&](AudioVoice& voice, float, double step, bool loop) {
    return Walk(voice, step, loop, frames, [](int, int, double) {});
  });
}

}  // namespace engine
