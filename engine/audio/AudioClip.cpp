/*
 * Wraps PCM data as a clip, first raising a channel count or sample rate below 1 so that the
 * divisions here and in length() have a valid divisor.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {
  if (pcm_.channels < 1) pcm_.channels = 1;
  if (pcm_.sampleRate < 1) pcm_.sampleRate = 44100;
  // Counts whole frames: 7 samples in 2 channels give 3.
  frames_ = static_cast<int>(pcm_.samples.size() / static_cast<std::size_t>(pcm_.channels));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
  PcmData pcm;
  if (!ReadWavFile(path, pcm, error)) return nullptr;
  // Without a slash, npos + 1 wraps to 0 and keeps the whole path.
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

}  // namespace engine
