/*
 * Builds sounds by adding samples into the caller's buffer, so calls at overlapping times mix
 * instead of replacing each other. Each sample is a gain times an envelope times a source, either
 * a wave read at a running phase or low-passed pseudo-random noise. Finish belongs last, because
 * it rescales the accumulated sum and fades its tail.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

float Shape(Wave wave, double phase) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    // A softened square: full odd harmonics sound harsh on phone speakers.
    case Wave::Square: return static_cast<float>(std::tanh(4.0 * std::sin(kTwoPi * p)) * 0.8);
    case Wave::Sine: break;
  }
  return static_cast<float>(std::sin(kTwoPi * p));
}

float Envelope(double t, float attack, float decay) {
  // With an attack of 0 this test fails from t = 0 on, so nothing is divided by zero and the sound
  // starts at full level.
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) * decay));
}

void Reserve(std::vector<float>& buffer, std::size_t end) {
  if (buffer.size() < end) buffer.resize(end, 0.0f);
}

}  // namespace

void AddTone(std::vector<float>& buffer, float atSeconds, const Tone& tone) {
  const auto start = static_cast<std::size_t>(atSeconds * kSampleRate);
  const auto count = static_cast<std::size_t>(tone.seconds * kSampleRate);
  Reserve(buffer, start + count);
  const double ratio = static_cast<double>(tone.endHz) / tone.startHz;
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Halfway through a sweep from 520 to 160 Hz this gives about 288 Hz, the geometric mean.
    double hz = tone.startHz * std::pow(ratio, t / tone.seconds);
    buffer[start + i] += tone.gain * Envelope(t, tone.attack, tone.decay) * Shape(tone.wave, phase);
    // Accumulating the phase keeps the wave continuous while hz changes from sample to sample.
    phase += hz / kSampleRate;
  }
}

void AddNoise(std::vector<float>& buffer, float atSeconds, const Noise& noise, uint32_t seed) {
  const auto start = static_cast<std::size_t>(atSeconds * kSampleRate);
  const auto count = static_cast<std::size_t>(noise.seconds * kSampleRate);
  Reserve(buffer, start + count);
  // The xorshift steps below would stay at 0 forever, so seed 0 becomes 1.
  uint32_t state = seed ? seed : 1u;
  float low = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
    low = low * noise.smoothing + white * (1.0f - noise.smoothing);
    double t = static_cast<double>(i) / kSampleRate;
    buffer[start + i] += noise.gain * Envelope(t, 0.001f, noise.decay) * low;
  }
}

void Finish(std::vector<float>& buffer, float peak) {
  float loudest = 0.0f;
  for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.0f)
    for (float& s : buffer) s *= peak / loudest;
  // That is 220 samples, about 5 ms, and the very last is multiplied by 0. An empty buffer skips
  // the loop.
  const std::size_t fade = std::min<std::size_t>(buffer.size(), kSampleRate / 200);
  for (std::size_t i = 0; i < fade; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace soundgen
