#include "game/core/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "engine/runtime/Log.h"
#include "engine/services/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/Player.h"
#include "tests/game/core/ProfileCases.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

class SaveSystemTest : public engine::testing::WorldTest {
 protected:
  TempFolder folder;
  engine::ScopedPersistentDataPath dataPath{folder.path()};
  std::string savePath = folder.File("Vellmark.save");
  engine::LogCapture log;
  Player* player = engine::GameObject::Create("Player")->AddComponent<Player>();

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(SaveSystemTest, FirstStartLeavesTheDefaultFileAndLoadsIt) {
  player->level = 9;
  player->coins = 77;
  player->LoadPlayer();

  EXPECT_EQ(ReadBytes(savePath), EncodeProfile(PlayerData(nullptr)));
  ExpectSameProfile(PlayerData(player), PlayerData(nullptr));
  EXPECT_TRUE(log.lines().empty()) << "a first start is silent";
}

TEST_F(SaveSystemTest, SavedProfileLoadsBackBitForBit) {
  const PlayerData saved = ProfileCases()[1].profile;  // level 7, 340 coins, fail counter 2
  Player* source = engine::GameObject::Create("Source")->AddComponent<Player>();
  source->level = saved.level;
  source->highscore = saved.highscore;
  source->coins = saved.coins;
  source->maxEnergy = saved.maxEnergy;
  source->energyFillrate = saved.energyFillrate;
  source->maxSpeed = saved.maxSpeed;
  source->acceleration = saved.acceleration;
  source->deceleration = saved.deceleration;
  source->vibration = saved.vibration;
  source->tutorialPlayed = saved.tutorialPlayed;
  source->failCounter = saved.failCounter;

  SaveSystem::SavePlayer(*source);
  player->LoadPlayer();

  ExpectSameProfile(PlayerData(player), saved);
  EXPECT_EQ(player->level, 7);
  EXPECT_EQ(player->coins, 340);
  EXPECT_EQ(player->failCounter, 2);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveSystemTest, AnotherRootClassLoadsAsNoProfileAndKeepsTutorialPlayed) {
  std::vector<std::uint8_t> bytes = EncodeProfile(ProfileCases()[1].profile);
  std::copy_n("OtherClass", 10, bytes.begin() + 0x5c);
  WriteBytes(savePath, bytes);
  player->tutorialPlayed = true;
  player->coins = 55;

  player->LoadPlayer();

  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->coins, 0);
  EXPECT_TRUE(player->vibration);
  EXPECT_TRUE(player->tutorialPlayed) << "the scene's value survives a failed load";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, savePath + ": no profile loaded, at byte 0x5b: the class name is \"OtherClass\", "
                                            "expected \"PlayerData\"");
  EXPECT_EQ(ReadBytes(savePath), bytes) << "the bad file stays until the next save";
}

TEST_F(SaveSystemTest, SavingTwiceLeavesOneFileOfTheSameContent) {
  player->level = 3;
  player->SavePlayer();
  const std::vector<std::uint8_t> first = ReadBytes(savePath);
  player->SavePlayer();

  EXPECT_EQ(ReadBytes(savePath), first);
  EXPECT_EQ(first, EncodeProfile(PlayerData(player)));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vellmark.save"}) << "no temporary file is left behind";
}

TEST_F(SaveSystemTest, FailedSaveKeepsThePreviousProfile) {
  player->level = 4;
  player->SavePlayer();
  const std::vector<std::uint8_t> before = ReadBytes(savePath);
  std::filesystem::create_directory(savePath + ".tmp");  // the temporary file cannot be created

  player->level = 5;
  player->SavePlayer();

  EXPECT_EQ(ReadBytes(savePath), before);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text.rfind(savePath + ": profile not saved, cannot create " + savePath + ".tmp: ", 0), 0u)
      << log.lines()[0].text;
}

TEST_F(SaveSystemTest, SavingNeverWritesThroughALinkAtTheTemporaryName) {
  const std::string victim = folder.File("victim");
  WriteBytes(victim, {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(victim, savePath + ".tmp");

  player->level = 6;
  player->SavePlayer();

  EXPECT_EQ(ReadBytes(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << "the link's target is untouched";
  EXPECT_EQ(ReadBytes(savePath), EncodeProfile(PlayerData(player)));
  EXPECT_FALSE(std::filesystem::is_symlink(savePath)) << "the save is a file of its own";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveSystemTest, UnreadableFilesYieldNoProfileWithOneLine) {
  struct Case {
    std::string name;
    std::function<void(const std::string&)> make;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"folder in its place", [](const std::string& path) { std::filesystem::create_directory(path); },
       "it is a folder, not a file"},
      {"oversized", [](const std::string& path) { WriteBytes(path, std::vector<std::uint8_t>(100000, 0)); },
       "the file is 100000 bytes, more than the 65536 it may have"},
      // Endless or blocking: read without limit, or never returning, if taken for a file.
      {"link to an endless device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       "it is not a regular file (a device, pipe or socket)"},
      {"named pipe without a writer", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "it is not a regular file (a device, pipe or socket)"},
      {"empty", [](const std::string& path) { WriteBytes(path, {}); },
       "at byte 0x0: the file ends inside the record type of the serialization header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(savePath);
    c.make(savePath);
    engine::LogCapture caseLog;

    EXPECT_FALSE(SaveSystem::LoadPlayer());
    ASSERT_EQ(caseLog.lines().size(), 1u);
    EXPECT_EQ(caseLog.lines()[0].text, savePath + ": no profile loaded, " + c.problem);
  }
}

}  // namespace
