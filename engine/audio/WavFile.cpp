/*
 * Turns RIFF/WAVE bytes into float samples, and float samples back into a 16-bit WAVE file.
 * Decoding walks the chunk list, remembers what the format chunk says and converts the first data
 * chunk it meets, so the format has to come first. Multi-byte values are put together byte by byte
 * in little-endian order, whatever the machine's own order. Failures come back as false with a
 * message that starts with the file name.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/services/FileIo.h"

namespace engine {
namespace {

uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Bytes: several minutes of CD-quality stereo; sound effects and short music are far below.
constexpr std::size_t kLargestWavFile = 64 << 20;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

float DecodeSample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    uint32_t u = ReadU32(p);
    std::memcpy(&f, &u, sizeof f);
    // A NaN or infinity in the file becomes silence, because mixing adds samples together and one
    // such value would spoil the sum.
    return std::isfinite(f) ? f : 0.0f;
  }
  switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 gives 127/128.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word and the shift back by 8 copies the sign down:
      // FF FF FF becomes FFFFFF00, then -1.
      int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
  }
}

}  // namespace

// The result is written only after every check has passed, so a failed decode leaves out as it
// was.
bool DecodeWav(std::span<const uint8_t> bytes, std::string_view fileName, PcmData& out, std::string& error) {
  const std::string file(fileName);
  auto fail = [&](const std::string& what) {
    error = file + ": " + what;
    return false;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file (no RIFF....WAVE header at byte 0)");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    std::string tag(reinterpret_cast<const char*>(chunk), 4);
    uint32_t size = ReadU32(chunk + 4);
    std::size_t body = at + 8;
    if (tag == "fmt ") {
      if (size < 16 || body + 16 > bytes.size())
        return fail("'fmt ' chunk at byte " + std::to_string(at) + " is shorter than 16 bytes");
      format = ReadU16(chunk + 8);
      channels = ReadU16(chunk + 10);
      rate = ReadU32(chunk + 12);
      bits = ReadU16(chunk + 22);
      // The extensible layout keeps the real format code in the first two bytes of its sub-format,
      // 24 bytes into the body. A shorter chunk keeps the extensible code and is refused at the
      // data chunk.
      if (format == kFormatExtensible && size >= 40 && body + 40 <= bytes.size()) format = ReadU16(chunk + 32);
      haveFormat = true;
    } else if (tag == "data") {
      if (!haveFormat) return fail("'data' chunk at byte " + std::to_string(at) + " comes before any 'fmt ' chunk");
      bool isFloat = format == kFormatFloat;
      if (format != kFormatPcm && !isFloat)
        return fail("unsupported sample format " + std::to_string(format) + " in 'fmt ' chunk (PCM or float only)");
      if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail("unsupported sample size of " + std::to_string(bits) + " bits in 'fmt ' chunk");
      if (channels < 1 || channels > 8) return fail("unsupported channel count " + std::to_string(channels));
      if (rate < 1000 || rate > 384000) return fail("unsupported sample rate " + std::to_string(rate) + " Hz");
      if (body + size > bytes.size())
        return fail("'data' chunk at byte " + std::to_string(at) + " claims " + std::to_string(size) +
                    " bytes but the file ends after " + std::to_string(bytes.size() - body));
      const std::size_t frameBytes = static_cast<std::size_t>(bits / 8) * channels;
      // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a
      // frame, give 2 frames and so 4 samples.
      const std::size_t frames = size / frameBytes;
      out.channels = channels;
      out.sampleRate = static_cast<int>(rate);
      out.samples.resize(frames * channels);
      for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = DecodeSample(bytes.data() + body + i * (bits / 8), bits, isFloat);
      return true;
    }
    // A 5-byte chunk moves the position on by 8 + 5 + 1 = 14. Landing past the end of the bytes
    // just ends the loop.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return fail(haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk");
}

bool ReadWavFile(const std::string& path, PcmData& out, std::string& error) {
  std::string bytes;
  if (FileResult read = ReadWholeFile(path, bytes, kLargestWavFile); !read) {
    error = path + ": " + read.error;
    return false;
  }
  return DecodeWav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), path, out, error);
}

bool WriteWavFile(const std::string& path, const PcmData& pcm, std::string& error) {
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format chunk
  // and 8 for the data header make 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<uint16_t>(pcm.channels));
  PutU32(out, static_cast<uint32_t>(pcm.sampleRate));
  PutU32(out, static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
  PutU16(out, static_cast<uint16_t>(pcm.channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : pcm.samples) {
    // Clamping first keeps the result inside 16 bits. Full scale is 32767 here but 32768 when
    // decoding, so 1.0 reads back as about 0.99997.
    auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutU16(out, static_cast<uint16_t>(v));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    error = path + ": cannot write the file";
    return false;
  }
  return true;
}

}  // namespace engine
