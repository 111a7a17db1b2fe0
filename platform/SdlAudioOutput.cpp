#include "platform/SdlAudioOutput.h"

#include <vector>

namespace platform {
namespace {

constexpr double kMaxLatencySeconds = 0.15;

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlAudioOutput::Open(int sampleRate, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // pushed from the main thread: no locks between the game and the device
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  sampleRate_ = sampleRate;
  // A little silence first, so that the device never runs dry between two frames' mixes.
  const std::vector<float> preroll(static_cast<std::size_t>(sampleRate / 20) * 2, 0.0f);
  SDL_QueueAudio(device_, preroll.data(), static_cast<Uint32>(preroll.size() * sizeof(float)));
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

unsigned SdlAudioOutput::queuedBytes() const { return device_ ? SDL_GetQueuedAudioSize(device_) : 0; }

void SdlAudioOutput::Queue(std::span<const float> stereo) {
  if (!device_ || stereo.empty()) return;
  const auto maxBytes = static_cast<unsigned>(kMaxLatencySeconds * sampleRate_ * 2 * sizeof(float));
  if (SDL_GetQueuedAudioSize(device_) > maxBytes) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, stereo.data(), static_cast<Uint32>(stereo.size_bytes()));
}

}  // namespace platform
