/*
 * Drives profile saving and loading through Player and SaveSystem on real files and checks the
 * bytes left on disk. The fixture points the data path at a fresh folder and captures the log, so
 * a test can plant a file, link or folder at the save's name or its .tmp name and watch the
 * outcome. Expected bytes come from encoding a PlayerData built from the component. Tests do not
 * count on a save being on disk when SavePlayer returns: before reading the file they call Flush,
 * load, or change the data path.
 */
#include "game/core/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/runtime/Log.h"
#include "engine/services/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/Player.h"
#include "tests/game/core/ProfileCases.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Every field follows from `n`, so a file stitched from two saves reads as neither.
void TakeProfileNumber(Player& player, std::int32_t n) {
  // The level is `n` itself, so a decoded file tells which save it came from: 3 gives highscore
  // 21, coins 39, speed 1.5 and fail counter 3. Fields not set here keep what the component
  // already holds, so two players encode alike only if those agree too.
  player.level = n;
  player.highscore = n * 7;
  player.coins = n * 13;
  player.maxSpeed = static_cast<float>(n) * 0.5f;
  player.failCounter = n % 5;
}

class SaveSystemTest : public engine::testing::WorldTest {
 protected:
  // Members are built in this order and destroyed in reverse: the folder must exist before the
  // data path points at it, and the path is restored before the folder is removed.
  TempFolder folder;
  engine::ScopedPersistentDataPath dataPath{folder.path()};
  std::string savePath = folder.File("Vellmark.save");
  engine::LogCapture log;
  Player* player = engine::GameObject::Create("Player")->AddComponent<Player>();

  // The iterator gives no fixed order, so compare the result directly only when one entry is
  // expected.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// Level and coins start away from their defaults, so the load has to overwrite them and not merely
// leave the component alone. The default file must be on disk when LoadPlayer returns, as nothing
// flushes here.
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
  // A second player is the source, so the values found in `player` can only have come through the
  // save.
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

  // There is no Flush before the load: a load right after a save must already see that save.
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
  // Both class names have 10 characters, so the length prefix and the offsets after it stay valid
  // and only the name is wrong. The name's text starts at 0x5c; the message gives 0x5b, where the
  // string begins with its length byte.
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

TEST_F(SaveSystemTest, SavesInARowLeaveTheLastProfileInOneFile) {
  // Four saves follow each other with no Flush between them. The player still holds level 6
  // afterwards, so encoding it gives the bytes the file must end with.
  for (int level = 3; level <= 6; ++level) {
    player->level = level;
    player->SavePlayer();
  }
  SaveSystem::Flush();

  EXPECT_EQ(ReadBytes(savePath), EncodeProfile(PlayerData(player)));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Vellmark.save"}) << "no temporary file is left behind";
}

TEST_F(SaveSystemTest, FailedSaveKeepsThePreviousProfileAndIsLoggedOnce) {
  player->level = 4;
  player->SavePlayer();
  SaveSystem::Flush();
  const std::vector<std::uint8_t> before = ReadBytes(savePath);
  std::filesystem::create_directory(savePath + ".tmp");  // the temporary file cannot be created
  // Only the difference is checked, so failures counted earlier in the same process do not matter.
  const int failedBefore = SaveSystem::FailedSaves();

  player->level = 5;
  player->SavePlayer();
  SaveSystem::Flush();
  // The second Flush has nothing left to do: it must not count or log the same failure again.
  SaveSystem::Flush();

  EXPECT_EQ(ReadBytes(savePath), before);
  EXPECT_EQ(SaveSystem::FailedSaves(), failedBefore + 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  // rfind with position 0 tests for a prefix; the reason after the last colon is left open.
  EXPECT_EQ(log.lines()[0].text.rfind(savePath + ": profile not saved, cannot create " + savePath + ".tmp: ", 0), 0u)
      << log.lines()[0].text;
}

TEST_F(SaveSystemTest, ASaveMadeBeforeTheDataFolderChangesLandsInItsOwnFolder) {
  TempFolder other;
  player->level = 8;
  player->SavePlayer();
  // Encoded now, because the player moves on to level 9 before the last check of this folder.
  const std::vector<std::uint8_t> first = EncodeProfile(PlayerData(player));
  std::vector<std::uint8_t> second;
  {
    // No test line flushes here. Changing the path, and restoring it when this scope closes, must
    // itself finish the pending save, or the save would land in the wrong folder.
    engine::ScopedPersistentDataPath otherPath(other.path());
    EXPECT_EQ(ReadBytes(savePath), first) << "on disk before the folder changed";
    player->level = 9;
    player->SavePlayer();
    second = EncodeProfile(PlayerData(player));
  }
  EXPECT_EQ(ReadBytes(other.File("Vellmark.save")), second) << "on disk before the folder changed back";
  EXPECT_EQ(ReadBytes(savePath), first);
  EXPECT_TRUE(log.lines().empty());
}

// Opening the .tmp name in the ordinary way would follow the link and overwrite the victim.
// Renaming the link into place would be wrong too, and reading the bytes back would not show it,
// since reads follow links; hence the separate symlink check.
TEST_F(SaveSystemTest, SavingNeverWritesThroughALinkAtTheTemporaryName) {
  const std::string victim = folder.File("victim");
  WriteBytes(victim, {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(victim, savePath + ".tmp");

  player->level = 6;
  player->SavePlayer();
  SaveSystem::Flush();

  EXPECT_EQ(ReadBytes(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << "the link's target is untouched";
  EXPECT_EQ(ReadBytes(savePath), EncodeProfile(PlayerData(player)));
  EXPECT_FALSE(std::filesystem::is_symlink(savePath)) << "the save is a file of its own";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveSystemTest, UnreadableFilesYieldNoProfileWithOneLine) {
  struct Case {
    std::string name;
    // Puts the bad entry at the given path. It returns void so that ASSERT_EQ can be used inside,
    // where a failure leaves only this function and not the test.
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
    // Clears the previous case whatever its kind; for a link this removes the link, not its
    // target.
    std::filesystem::remove_all(savePath);
    c.make(savePath);
    // A capture per case keeps the count at one line, with nothing carried over from earlier
    // cases.
    engine::LogCapture caseLog;

    EXPECT_FALSE(SaveSystem::LoadPlayer());
    ASSERT_EQ(caseLog.lines().size(), 1u);
    EXPECT_EQ(caseLog.lines()[0].text, savePath + ": no profile loaded, " + c.problem);
  }
}

// A power cut is out of a test's reach; a kill at any instant is the next best thing: the file
// must hold the profile the killed game last waited for, or a later one, and always a whole one.
TEST_F(SaveSystemTest, KilledAtAnyMomentTheFileHoldsAWholeProfileNoOlderThanTheLastFlushed) {
  constexpr int kRounds = 40;
  constexpr std::int32_t kFlushEvery = 3;
  // The fixed seed makes the generator's sequence the same in each run; the moment a kill hits
  // still depends on scheduling.
  std::mt19937 random(13);
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 20000);
  Player* expected = engine::GameObject::Create("Expected")->AddComponent<Player>();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Profile 0 is on disk before the fork, so even a child killed before its first save leaves a
    // readable file, and the starting value of `lastFlushed` is true.
    TakeProfileNumber(*player, 0);
    player->SavePlayer();
    SaveSystem::Flush();
    int flushed[2];
    ASSERT_EQ(::pipe2(flushed, O_CLOEXEC), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(flushed[0]);
      for (std::int32_t n = 1; n < 100000; ++n) {
        TakeProfileNumber(*player, n);
        player->SavePlayer();
        if (n % kFlushEvery != 0) continue;
        SaveSystem::Flush();
        // A number goes into the pipe only after its Flush has returned, so whatever the parent
        // reads was already on disk. The child leaves by _exit, which runs no destructors and so
        // does not remove the shared folder.
        if (::write(flushed[1], &n, sizeof n) != sizeof n) break;
      }
      ::_exit(0);
    }
    ::close(flushed[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone, so nothing writes to the file while it is examined.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::int32_t lastFlushed = 0;
    // The read ends because both write ends are closed: the parent's by hand, the child's by its
    // death. The last number read is the newest flush reported.
    for (std::int32_t n = 0; ::read(flushed[0], &n, sizeof n) == sizeof n;) lastFlushed = n;
    ::close(flushed[0]);

    const std::vector<std::uint8_t> left = ReadBytes(savePath);
    const ProfileDecoding decoded = DecodeProfile(left);
    ASSERT_TRUE(decoded.profile) << left.size() << " bytes: " << decoded.problem;
    // A later profile is fine: with 6 reported, the child may already have saved 7 or 8, or
    // flushed 9 without getting to report it.
    EXPECT_GE(decoded.profile->level, lastFlushed);
    TakeProfileNumber(*expected, decoded.profile->level);
    EXPECT_EQ(left, EncodeProfile(PlayerData(expected))) << "one save, not parts of two";
  }
  // The child logs into its own copy of memory, so this covers the parent's saves, made in the
  // folder the previous kill left behind.
  EXPECT_TRUE(log.lines().empty()) << "a temporary file left by a kill never stops the next save";
}

}  // namespace
