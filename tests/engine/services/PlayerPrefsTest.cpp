/*
 * Checks that PlayerPrefs values last across worlds, and what happens when their file is damaged,
 * partly unusable or impossible to write. Most tests write through the static calls or put text
 * straight into the file, then call Restart, which ends the world and opens a new one on the same
 * folder, so the values read afterwards must have come from disk. LogCapture counts the reports,
 * because each problem should be logged once and not on every access.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine::testing {
namespace {

class PlayerPrefsTest : public ServicesTest {
 protected:
  std::string prefsFile() const { return DataFile(PlayerPrefsStore::kFileName); }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartExactly) {
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
  PlayerPrefs::SetInt("coins", -42);
  // 0.1f has no exact binary form and is compared with EXPECT_EQ below, so the file must hold
  // enough digits to give back the same float.
  PlayerPrefs::SetFloat("volume", 0.1f);
  // A whole number could easily come back from JSON as an integer. The GetInt at the end of the
  // test must give its default of 3, which shows the entry is still a float after the restart.
  PlayerPrefs::SetFloat("whole", 2.0f);
  PlayerPrefs::SetString("name", "Rïder \"one\"");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  EXPECT_TRUE(std::filesystem::exists(prefsFile()));
  EXPECT_FALSE(std::filesystem::exists(prefsFile() + ".tmp"));

  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Rïder \"one\"");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // A key holds one kind of value; asking for another kind gives the default.
  EXPECT_EQ(PlayerPrefs::GetFloat("coins", 7.5f), 7.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("whole", 3), 3);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreWrittenWhenTheWorldEnds) {
  PlayerPrefs::SetInt("level", 9);
  // Save is not called, so the value can only be on disk because the ending world wrote it.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
  PlayerPrefs::DeleteAll();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsReportedOnceThenReplacedByDefaults) {
  // The binary case passes its length of 10 because the text starts with a zero byte, where a
  // plain C string would end.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"cut off", "{\"coins\": 4"},
      {"not an object", "[1, 2, 3]"},
      {"empty", ""},
      {"binary", std::string("\x00\xff\x13garbage", 10)},
  };
  for (const auto& [label, text] : files) {
    SCOPED_TRACE(label);
    WriteText(prefsFile(), text);
    Restart();
    // Capture starts after Restart and still expects the one report, so the file must be read on
    // first use and not when the world is built.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(prefsFile()), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(ReadText(prefsFile() + ".damaged"), text);  // kept for whoever wants it back

    PlayerPrefs::SetInt("coins", 3);
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    // The second restart loads the file just saved, so no further report is added.
    EXPECT_EQ(log.lines().size(), 1u);
    // Cleared so that the next case has to produce its own copy and cannot pass on this one.
    std::filesystem::remove(prefsFile() + ".damaged");
  }
}

TEST_F(PlayerPrefsTest, EntriesOfAnUnknownKindAreDroppedAndTheRestKept) {
  // Arrays and booleans are not kinds the store holds, 99999999999 does not fit a 32-bit int and
  // 1e300 does not fit a float. One message names all four dropped keys.
  WriteText(prefsFile(), R"({"a": 1, "b": [1], "c": true, "d": 99999999999, "g": 1e300, "e": 0.5, "f": "x"})");
  Restart();
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("e"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("f"), "x");
  for (const char* dropped : {"b", "c", "d", "g"}) EXPECT_FALSE(PlayerPrefs::HasKey(dropped)) << dropped;
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("\"b\", \"c\", \"d\", \"g\""));
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedKeepsTheChangesAndNeverCrashes) {
  // A data folder below a plain file cannot exist, whoever runs the test.
  WriteText(DataFile("blocker"), "");
  ScopedPersistentDataPath blocked(DataFile("blocker") + "/sub");
  Restart();
  LogCapture log;
  PlayerPrefs::SetInt("coins", 8);
  // JSON has no way to write NaN, so this key is dropped and named once, while "coins" stays
  // readable in memory although neither save succeeds.
  PlayerPrefs::SetFloat("bad", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(world->System<PlayerPrefsStore>().Save());
  EXPECT_FALSE(world->System<PlayerPrefsStore>().Save());
  EXPECT_EQ(log.Count("settings not saved"), 1);
  EXPECT_EQ(log.Count("\"bad\""), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 8);
}

// Uses TEST and not the fixture, since the fixture would create a world. The assertion on
// World::Current also catches a world left behind by an earlier test.
TEST(PlayerPrefsWithoutWorld, ReadsDefaultsAndIgnoresWrites) {
  ASSERT_EQ(World::Current(), nullptr);
  PlayerPrefs::SetInt("x", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("x", 4), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

}  // namespace
}  // namespace engine::testing
