// Reading and writing RIFF/WAVE files as float PCM, for sound clips and the sound generator.
// Reads 8, 16, 24 and 32-bit integer PCM and 32-bit float; writes 16-bit PCM.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Interleaved samples in -1..1; frames = samples.size() / channels.
struct PcmData {
  int channels = 1;
  int sampleRate = 44100;
  std::vector<float> samples;
};

/// Decodes a WAV image. On failure returns false and sets `error` to a message naming
/// `fileName` and the place in the file (chunk and byte offset).
bool DecodeWav(std::span<const uint8_t> bytes, std::string_view fileName, PcmData& out, std::string& error);
/// Reads and decodes a WAV file; a missing or unreadable file is an error too.
bool ReadWavFile(const std::string& path, PcmData& out, std::string& error);
/// Writes 16-bit PCM, clipping samples to -1..1.
bool WriteWavFile(const std::string& path, const PcmData& pcm, std::string& error);

}  // namespace engine
