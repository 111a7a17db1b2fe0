/*
 * Drives the haptics and analytics services through their static calls and checks the result in
 * the systems the world owns. Haptic plays are read from an in-memory history and per-preset
 * counters, while analytics events are read back from the file in the test's data folder, one JSON
 * object per line. Both can be switched off, and calls made while off leave no trace. The fixture
 * gives each test its own folder and world, so counts and files start empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine::testing {
namespace {

class HapticsTest : public ServicesTest {
 protected:
  HapticsSystem& haptics() { return world->System<HapticsSystem>(); }
};

TEST_F(HapticsTest, RecordsWhatPlayedUnlessSwitchedOff) {
  Tick();
  Haptics::PlayPreset(HapticPreset::RigidImpact);
  Tick();
  // The SoftImpact played while switched off must reach neither the history nor its counter, so
  // the history goes straight from RigidImpact to Success. The frames recorded are the number of
  // ticks run before each play: 1 and 2.
  Haptics::SetHapticsActive(false);
  EXPECT_FALSE(Haptics::hapticsActive());
  Haptics::PlayPreset(HapticPreset::SoftImpact);
  Haptics::SetHapticsActive(true);
  Haptics::PlayPreset(HapticPreset::Success);

  ASSERT_EQ(haptics().played().size(), 2u);
  EXPECT_EQ(haptics().played()[0].preset, HapticPreset::RigidImpact);
  EXPECT_EQ(haptics().played()[0].frame, 1);
  EXPECT_EQ(haptics().played()[1].preset, HapticPreset::Success);
  EXPECT_EQ(haptics().played()[1].frame, 2);
  EXPECT_EQ(haptics().PlayCount(HapticPreset::SoftImpact), 0);
}

TEST_F(HapticsTest, PrintsOnlyWhenVerboseAndKeepsARecentHistory) {
  LogCapture log;
  Haptics::PlayPreset(HapticPreset::SoftImpact);
  haptics().verbose = true;
  Haptics::PlayPreset(HapticPreset::SoftImpact);
  // SoftImpact has played twice by now, but only the play made while verbose was on is printed.
  EXPECT_EQ(log.Count("haptics: SoftImpact"), 1);
  haptics().verbose = false;

  for (std::size_t i = 0; i < HapticsSystem::kHistoryLength + 10; ++i) Haptics::PlayPreset(HapticPreset::RigidImpact);
  EXPECT_EQ(haptics().played().size(), HapticsSystem::kHistoryLength);
  // The counters keep full totals while the history is capped: 10 more plays than the history can
  // hold are all counted, and so are the two earlier SoftImpact plays.
  EXPECT_EQ(haptics().PlayCount(HapticPreset::RigidImpact), static_cast<int>(HapticsSystem::kHistoryLength + 10));
  EXPECT_EQ(haptics().PlayCount(HapticPreset::SoftImpact), 2);
}

class AnalyticsTest : public ServicesTest {
 protected:
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadText(DataFile(AnalyticsSystem::kFileName)));
    // parse throws on a malformed line, so a half-written or merged event fails the test here,
    // before any field is compared.
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
};

TEST_F(AnalyticsTest, LevelEventsAreAppendedAsJsonLinesAcrossRuns) {
  Analytics::LevelStarted("3");
  Analytics::LevelFinished(true, 3.0f, "3");
  Restart();
  // Two events come from the first world and one from the second; the start of level 4 falls in
  // the switched-off stretch. Three lines therefore show both that the new world appended to the
  // old file and that the switch works.
  Analytics::SetEnabled(false);
  Analytics::LevelStarted("4");
  Analytics::SetEnabled(true);
  Analytics::LevelFinished(false, 4.0f, "4");

  std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "level_started");
  EXPECT_EQ(events[0]["level"], "3");
  EXPECT_EQ(events[1]["event"], "level_finished");
  EXPECT_EQ(events[1]["completed"], true);
  EXPECT_EQ(events[1]["score"], 3.0);
  EXPECT_EQ(events[1]["level"], "3");
  EXPECT_EQ(events[2]["completed"], false);
  EXPECT_EQ(events[2]["level"], "4");
  EXPECT_TRUE(events[2].contains("utc"));
}

TEST_F(AnalyticsTest, AFullFileMovesAsideAndOnlyOnePreviousFileIsKept) {
  AnalyticsSystem& analytics = world->System<AnalyticsSystem>();
  analytics.LevelStarted("1");
  const std::uintmax_t lineBytes = std::filesystem::file_size(DataFile(AnalyticsSystem::kFileName));
  analytics.maxFileBytes = 3 * lineBytes;  // three events of the same length fill a file
  // With room for three lines, events 1 to 3 fill the file and move aside when 4 arrives. Events 4
  // to 6 then replace them in the ".1" file when 7 arrives, which leaves 7 to 9 in the file in
  // use. Levels stay at one digit so that each line keeps the measured length.
  for (int i = 2; i <= 9; ++i) analytics.LevelStarted(std::to_string(i));

  const std::string previous = DataFile(std::string(AnalyticsSystem::kFileName) + ".1");
  EXPECT_EQ(std::filesystem::file_size(DataFile(AnalyticsSystem::kFileName)), 3 * lineBytes);
  EXPECT_EQ(std::filesystem::file_size(previous), 3 * lineBytes);
  EXPECT_FALSE(std::filesystem::exists(previous + ".1"));
  std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events.front()["level"], "7") << "the newest events stay in the file in use";
  EXPECT_NE(ReadText(previous).find("\"level\":\"4\""), std::string::npos);
}

TEST_F(AnalyticsTest, UnwritableFileIsReportedOnceAndPlayGoesOn) {
  std::filesystem::create_directory(DataFile(AnalyticsSystem::kFileName));  // a folder where the file should be
  LogCapture log;
  Analytics::LevelStarted("1");
  Analytics::LevelFinished(true, 1.0f, "1");
  // Both events fail to be written, but only the first failure is logged.
  EXPECT_EQ(log.Count("analytics event lost"), 1);
  EXPECT_TRUE(log.Contains(DataFile(AnalyticsSystem::kFileName)));
}

}  // namespace
}  // namespace engine::testing
