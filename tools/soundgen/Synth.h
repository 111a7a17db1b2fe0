// Small synthesis kit for the sound generator: tones with pitch sweeps, noise bursts and envelopes,
// written into mono float buffers. Deterministic, so regenerating gives identical files.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square };

struct Tone {
  float startHz = 440.0f;
  float endHz = 440.0f;  // the pitch glides exponentially from startHz to endHz
  float seconds = 0.1f;
  float gain = 0.5f;
  float attack = 0.005f;  // seconds to full level
  float decay = 8.0f;     // exponential decay rate per second after the attack
  Wave wave = Wave::Sine;
};

struct Noise {
  float seconds = 0.05f;
  float gain = 0.3f;
  float decay = 40.0f;
  float smoothing = 0.0f;  // 0 = white; toward 1 = darker (one-pole low-pass)
};

/// Adds the tone into `buffer` starting at `atSeconds`, growing the buffer as needed.
void AddTone(std::vector<float>& buffer, float atSeconds, const Tone& tone);
void AddNoise(std::vector<float>& buffer, float atSeconds, const Noise& noise, uint32_t seed);
/// Scales the buffer so that its peak is `peak` and fades the last few milliseconds to silence.
void Finish(std::vector<float>& buffer, float peak);

}  // namespace soundgen
