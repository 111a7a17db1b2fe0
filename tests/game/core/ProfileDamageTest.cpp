// Every truncation and every single-bit flip of a valid save file, loaded from disk.
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/services/Application.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/SaveSystem.h"
#include "tests/game/core/ProfileCases.h"
#include "tests/support/TempFolder.h"

namespace {

class ProfileDamageTest : public ::testing::Test {
 protected:
  TempFolder folder;
  engine::ScopedPersistentDataPath dataPath{folder.path()};
  std::string savePath = folder.File("Vellmark.save");
  std::vector<std::uint8_t> valid = EncodeProfile(ProfileCases()[1].profile);

  // Loads `bytes` from the save file; a refusal must leave exactly one line naming the file.
  std::optional<PlayerData> Load(const std::vector<std::uint8_t>& bytes) {
    WriteBytes(savePath, bytes);
    engine::LogCapture log;
    std::optional<PlayerData> loaded = SaveSystem::LoadPlayer();
    if (loaded) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_EQ(log.lines().size(), 1u);
      if (!log.lines().empty()) {
        EXPECT_EQ(log.lines()[0].text.rfind(savePath + ": no profile loaded, at byte 0x", 0), 0u);
      }
    }
    return loaded;
  }
};

TEST_F(ProfileDamageTest, EveryTruncationYieldsNoProfile) {
  for (std::size_t length = 0; length < valid.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(Load({valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)}));
  }
}

// The reader is strict: what it accepts is exactly what the writer would write for the values it
// read. So a flip loads only inside the value bytes, and a Boolean only through its lowest bit.
TEST_F(ProfileDamageTest, EveryBitFlipLoadsOnlyAsTheProfileItSpells) {
  constexpr std::size_t kValues = 0xfb, kVibration = 0x11b, kTutorialPlayed = 0x11c, kMessageEnd = 0x121;
  int loads = 0;
  for (std::size_t offset = 0; offset < valid.size(); ++offset) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE(testing::Message() << "byte " << offset << " bit " << bit);
      std::vector<std::uint8_t> damaged = valid;
      damaged[offset] ^= static_cast<std::uint8_t>(1u << bit);
      const std::optional<PlayerData> loaded = Load(damaged);
      const bool isBoolean = offset == kVibration || offset == kTutorialPlayed;
      const bool mayLoad = offset >= kValues && offset < kMessageEnd && (!isBoolean || bit == 0);
      EXPECT_EQ(loaded.has_value(), mayLoad);
      if (loaded) {
        EXPECT_EQ(EncodeProfile(*loaded), damaged);
        ++loads;
      }
    }
  }
  EXPECT_EQ(loads, 9 * 32 + 2);
}

}  // namespace
