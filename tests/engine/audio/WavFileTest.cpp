/*
 * Builds small WAV files in memory, byte by byte, and checks what the decoder makes of them, both
 * good samples and the exact message for each kind of damage. Fmt and Riff put the pieces together
 * from little-endian numbers, so a test can spoil one field and leave the rest correct. Other
 * tests go through real files: a round trip in the temp folder, a missing path and the game's own
 * sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

namespace engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Low byte first, as WAV stores numbers. Making the string from a list of chars keeps the zero
// bytes: 16 becomes 10 00 00 00 in hex.
std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// The two derived fields are bytes per second and bytes per frame: mono 16-bit at 8000 Hz gives
// 16000 and 2. The whole chunk is 24 bytes, 8 of header and 16 of body.
std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  return "fmt " + Le32(16) + Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
         Le16(static_cast<uint16_t>(channels * bits / 8)) + Le16(bits);
}
// The size counts "WAVE" and the chunks but not the 8 bytes before them. The first chunk therefore
// starts at byte 12, the position named in the messages below.
std::string Riff(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

TEST(WavFileTest, WriteThenReadGivesTheSamplesBackTo16BitPrecision) {
  // The last value, 2.0, is out of range on purpose: it must come back as 1.0, not wrap round to a
  // negative sample.
  PcmData pcm{2, 22050, {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 2.0f}};
  const std::string path = ::testing::TempDir() + "roundtrip.wav";
  std::string error;
  ASSERT_TRUE(WriteWavFile(path, pcm, error)) << error;
  PcmData back;
  ASSERT_TRUE(ReadWavFile(path, back, error)) << error;
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.sampleRate, 22050);
  ASSERT_EQ(back.samples.size(), pcm.samples.size());
  for (std::size_t i = 0; i < pcm.samples.size(); ++i)
    EXPECT_NEAR(back.samples[i], std::clamp(pcm.samples[i], -1.0f, 1.0f), 1.0f / 32767.0f) << "sample " << i;
  std::remove(path.c_str());
}

TEST(WavFileTest, DecodesEightBitAndFloatSamples) {
  PcmData out;
  std::string error;
  // 8-bit samples are unsigned with silence at 128: 0x80 is 0, and 0xC0 is 192, so (192 - 128) /
  // 128 = 0.5.
  ASSERT_TRUE(DecodeWav(Bytes(Riff(Fmt(1, 1, 8000, 8) + "data" + Le32(2) + "\x80\xC0")), "a.wav", out, error)) << error;
  EXPECT_EQ(out.samples, (std::vector<float>{0.0f, 0.5f}));

  const float half = 0.5f;
  // Takes the float's bytes as they lie in memory, which is the file's order on a little-endian
  // machine.
  std::string bits(reinterpret_cast<const char*>(&half), 4);
  ASSERT_TRUE(DecodeWav(Bytes(Riff(Fmt(3, 1, 8000, 32) + "data" + Le32(4) + bits)), "b.wav", out, error)) << error;
  EXPECT_EQ(out.samples, std::vector<float>{0.5f});
}

struct BadWav {
  const char* name;
  std::string bytes;
  std::string message;
};

class BadWavTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(BadWavTest, FailsWithAMessageNamingFileAndPlace) {
  PcmData out;
  std::string error;
  EXPECT_FALSE(DecodeWav(Bytes(GetParam().bytes), "sounds/x.wav", out, error));
  EXPECT_EQ(error, GetParam().message);
}

// Positions follow from the layout: in "Truncated" the data chunk starts at 12 + 24 = 36, and its
// header claims 100 bytes where only "ab" follows. "DataFirst" and "ShortFmt" fail on the first
// chunk, at byte 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWavTest,
    ::testing::Values(
        BadWav{"Empty", "", "sounds/x.wav: not a RIFF/WAVE file (no RIFF....WAVE header at byte 0)"},
        BadWav{"NotWave", "RIFF" + Le32(4) + "AVI ", "sounds/x.wav: not a RIFF/WAVE file (no RIFF....WAVE header at byte 0)"},
        BadWav{"NoChunks", Riff(""), "sounds/x.wav: no 'fmt ' chunk"},
        BadWav{"NoData", Riff(Fmt(1, 1, 8000, 16)), "sounds/x.wav: no 'data' chunk"},
        BadWav{"DataFirst", Riff("data" + Le32(0) + Fmt(1, 1, 8000, 16)),
               "sounds/x.wav: 'data' chunk at byte 12 comes before any 'fmt ' chunk"},
        BadWav{"ShortFmt", Riff("fmt " + Le32(8) + "12345678"), "sounds/x.wav: 'fmt ' chunk at byte 12 is shorter than 16 bytes"},
        BadWav{"Compressed", Riff(Fmt(2, 1, 8000, 4) + "data" + Le32(0)),
               "sounds/x.wav: unsupported sample format 2 in 'fmt ' chunk (PCM or float only)"},
        BadWav{"OddBits", Riff(Fmt(1, 1, 8000, 12) + "data" + Le32(0)),
               "sounds/x.wav: unsupported sample size of 12 bits in 'fmt ' chunk"},
        BadWav{"NoChannels", Riff(Fmt(1, 0, 8000, 16) + "data" + Le32(0)), "sounds/x.wav: unsupported channel count 0"},
        BadWav{"Truncated", Riff(Fmt(1, 1, 8000, 16) + "data" + Le32(100) + "ab"),
               "sounds/x.wav: 'data' chunk at byte 36 claims 100 bytes but the file ends after 2"}),
    [](const auto& info) { return info.param.name; });

TEST(WavFileTest, AMissingFileGivesNoClipAndSaysWhich) {
  std::string error;
  EXPECT_EQ(AudioClip::LoadWav("no/such/file.wav", error), nullptr);
  EXPECT_EQ(error, "no/such/file.wav: cannot open: No such file or directory");
}

TEST(WavFileTest, EveryShippedSoundLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VELLMARK_SOUNDS_DIR)) {
    if (entry.path().extension() != ".wav") continue;
    std::string error;
    auto clip = AudioClip::LoadWav(entry.path().string(), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), entry.path().stem().string());
    // The bounds, in seconds, catch a file that decodes but comes out nearly empty or far too
    // long, as a misread rate or size might make it.
    EXPECT_GT(clip->length(), 0.01f) << entry.path();
    EXPECT_LT(clip->length(), 3.0f) << entry.path();
    ++count;
  }
  // Without a minimum, a folder with no .wav files would pass, because the loop would check
  // nothing.
  EXPECT_GE(count, 8) << "click, pop, drop, thud, win, fail, coin and the stacking pops";
}

}  // namespace
}  // namespace engine
