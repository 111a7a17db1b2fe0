// soundgen: writes the game's effect sounds as WAV files into the folder given on the command line.
// Run once and commit the output to assets/sounds; every recipe is deterministic.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/Synth.h"

using namespace soundgen;

namespace {

// Equal temperament: 12 steps double the frequency, so 480 Hz becomes 960 Hz, and 7 steps give
// about 719 Hz.
float Semitones(float baseHz, float steps) { return baseHz * std::pow(2.0f, steps / 12.0f); }

std::vector<float> Click() {
  std::vector<float> b;
  AddTone(b, 0.0f, {.startHz = 2200, .endHz = 1600, .seconds = 0.03f, .gain = 0.6f, .attack = 0.0005f, .decay = 180});
  AddNoise(b, 0.0f, {.seconds = 0.01f, .gain = 0.3f, .decay = 400}, 7);
  return b;
}

// Both tones fall by the same ratio of 1.6, the quieter one an octave higher and gone sooner. For
// 420 Hz they sweep from 672 to 420 and from 1344 to 840.
std::vector<float> Pop(float hz) {
  std::vector<float> b;
  AddTone(b, 0.0f, {.startHz = hz * 1.6f, .endHz = hz, .seconds = 0.12f, .gain = 0.7f, .attack = 0.002f, .decay = 30});
  AddTone(b, 0.0f, {.startHz = hz * 3.2f, .endHz = hz * 2.0f, .seconds = 0.05f, .gain = 0.15f, .attack = 0.001f, .decay = 60});
  return b;
}

std::vector<float> Drop() {
  std::vector<float> b;
  AddTone(b, 0.0f, {.startHz = 520, .endHz = 160, .seconds = 0.22f, .gain = 0.7f, .attack = 0.003f, .decay = 12,
                    .wave = Wave::Triangle});
  return b;
}

std::vector<float> Thud() {
  std::vector<float> b;
  AddTone(b, 0.0f, {.startHz = 110, .endHz = 45, .seconds = 0.3f, .gain = 0.9f, .attack = 0.002f, .decay = 14});
  // Smoothing of 0.9 keeps nine tenths of the previous value at each sample, which leaves a dull
  // rumble instead of a hiss.
  AddNoise(b, 0.0f, {.seconds = 0.12f, .gain = 0.5f, .decay = 35, .smoothing = 0.9f}, 99);
  return b;
}

// Starts a note every `spacing` seconds. All but the last ring for 1.6 spacings and so overlap the
// next one, while the last has its own length and a slower decay. An empty list returns an empty
// buffer.
std::vector<float> Notes(const std::vector<float>& hz, float spacing, float lastSeconds, Wave wave) {
  std::vector<float> b;
  for (std::size_t i = 0; i < hz.size(); ++i) {
    bool last = i + 1 == hz.size();
    AddTone(b, spacing * static_cast<float>(i),
            {.startHz = hz[i], .endHz = hz[i], .seconds = last ? lastSeconds : spacing * 1.6f, .gain = 0.45f,
             .attack = 0.004f, .decay = last ? 3.0f : 9.0f, .wave = wave});
  }
  return b;
}

std::vector<float> Win() {
  // The fourth note starts at 3 * 0.11 = 0.33 s, which is where the chord below is placed, and
  // both last 0.6 s. Changing the spacing or the number of notes means moving the chord too.
  std::vector<float> b = Notes({523.25f, 659.25f, 783.99f, 1046.5f}, 0.11f, 0.6f, Wave::Square);
  // A soft chord under the last note makes the ending feel resolved.
  for (float hz : {523.25f, 659.25f, 783.99f})
    AddTone(b, 0.33f, {.startHz = hz, .endHz = hz, .seconds = 0.6f, .gain = 0.15f, .attack = 0.01f, .decay = 3.5f});
  return b;
}

std::vector<float> Fail() {
  std::vector<float> b = Notes({392.0f, 369.99f, 349.23f}, 0.22f, 0.1f, Wave::Triangle);
  // 0.66 is three spacings of 0.22, so this continues the rhythm as a fourth note. It is added
  // separately because Notes holds each pitch steady, while this one sags to 300 Hz.
  AddTone(b, 0.66f, {.startHz = 329.63f, .endHz = 300.0f, .seconds = 0.6f, .gain = 0.45f, .attack = 0.004f,
                     .decay = 2.5f, .wave = Wave::Triangle});
  return b;
}

std::vector<float> Coin() {
  std::vector<float> b;
  AddTone(b, 0.0f, {.startHz = 987.77f, .endHz = 987.77f, .seconds = 0.07f, .gain = 0.4f, .attack = 0.001f,
                    .decay = 10, .wave = Wave::Square});
  // Starts 10 ms before the first note ends, so the two join without a gap.
  AddTone(b, 0.06f, {.startHz = 1318.5f, .endHz = 1318.5f, .seconds = 0.2f, .gain = 0.4f, .attack = 0.001f,
                     .decay = 14, .wave = Wave::Square});
  return b;
}

// One turn of the cranks: two soft chain ticks over a low tyre hum, made of whole hum cycles so
// that the loop joins without a click.
std::vector<float> Pedal() {
  std::vector<float> b;
  constexpr float kTurn = 0.5f;
  // 96 Hz for 0.5 s makes exactly 48 cycles. Zero attack and zero decay hold the hum at one level
  // throughout; a new pitch or turn length must keep the product whole.
  AddTone(b, 0.0f, {.startHz = 96, .endHz = 96, .seconds = kTurn, .gain = 0.18f, .attack = 0.0f, .decay = 0.0f,
                    .wave = Wave::Triangle});
  for (float at : {0.0f, kTurn / 2}) {
    // The ticks fall at 0.01 and 0.26 s, half a turn apart, and share a seed, so their noise is
    // identical.
    AddNoise(b, at + 0.01f, {.seconds = 0.05f, .gain = 0.35f, .decay = 70, .smoothing = 0.6f}, 11);
    AddTone(b, at + 0.01f, {.startHz = 1900, .endHz = 1500, .seconds = 0.025f, .gain = 0.2f, .attack = 0.001f, .decay = 160});
  }
  // Pins the loop to 22050 samples, so that a tick ringing past the end of the turn could not
  // lengthen it.
  b.resize(static_cast<std::size_t>(kTurn * kSampleRate), 0.0f);
  return b;
}

// Takes the samples by value, since Finish changes them in place and they are then moved into the
// PCM data. As Finish scales to `peak`, the gains within a recipe only set the balance between its
// parts, not the loudness of the file.
bool Write(const std::string& folder, const std::string& name, std::vector<float> samples, float peak) {
  Finish(samples, peak);
  engine::PcmData pcm{1, kSampleRate, std::move(samples)};
  std::string error;
  if (!engine::WriteWavFile(folder + "/" + name + ".wav", pcm, error)) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return false;
  }
  std::printf("%s/%s.wav\n", folder.c_str(), name.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string out = argv[1];
  // The && chain stops at the first failed write, so later sounds are neither built nor written,
  // and the loop below is skipped as well. Files already written stay in place.
  bool ok = Write(out, "click", Click(), 0.7f) && Write(out, "pop", Pop(420.0f), 0.6f) &&
            Write(out, "drop", Drop(), 0.7f) && Write(out, "thud", Thud(), 0.9f) && Write(out, "win", Win(), 0.8f) &&
            Write(out, "fail", Fail(), 0.8f) && Write(out, "coin", Coin(), 0.6f) && Write(out, "pedal", Pedal(), 0.5f);
  // Stacking climbs a major scale, one pop per piece, so a growing stack sounds like it rises.
  const float scale[] = {0, 2, 4, 5, 7, 9, 11, 12};
  // Files are numbered from 1: stack_up_1 uses 480 Hz and stack_up_8, 12 semitones up, uses 960
  // Hz. The bound of 8 must match the length of `scale`.
  for (int i = 0; ok && i < 8; ++i)
    ok = Write(out, "stack_up_" + std::to_string(i + 1), Pop(Semitones(480.0f, scale[i])), 0.6f);
  return ok ? 0 : 1;
}
