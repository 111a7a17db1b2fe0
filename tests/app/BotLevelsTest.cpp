// The bot rides every shipped level from the main menu to its result screen, as a player would:
// each level is won, and what the bot saw happen adds up to what the level ended with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/runtime/Random.h"
#include "engine/services/BackgroundFileWriter.h"
#include "game/core/GameManager.h"
#include "game/core/LevelPrefabs.h"
#include "game/core/ScriptableLevelPrefabs.h"
#include "tests/support/ShippedGame.h"

namespace {

// A regular level takes 40 to 90 seconds of riding to its finish line.
constexpr float kShortestLevel = 40.0f;
constexpr float kLongestLevel = 90.0f;
constexpr int kFramesPerLevel = 3 * 60 * 60;
constexpr unsigned kSeeds[] = {7, 11};

class BotLevels : public game_testing::ShippedGameTest {
 protected:
  int tutorials = 0;
  int levels = 1;  // tutorial and regular levels shipped, known once the game is in

  /// The bot's play of the level numbered `level`, once, from a fresh profile standing at it;
  /// with `record`, of that level record in place of the shipped regular levels.
  app::LevelResult PlayLevel(int level, unsigned seed, const char* record = nullptr) {
    StartAt(level, level > 1);
    NewWorld();
    engine::Random::InitState(seed);
    app::Bot& bot = world->System<app::Bot>();
    bot.Play(1, kPhone);
    LoadGame(kPhone, &bot.input());
    if (record) {
      // The boot scene loads the game scene, catalogue and all, over its first frames.
      for (int frame = 0; frame < 600 && !LevelPrefabs::Instance; ++frame) Frames(1);
      if (!LevelPrefabs::Instance) {
        ADD_FAILURE() << "the game scene never came in";
        return {};
      }
      std::string error;
      auto asset = engine::AssetDatabase::Get().Load<ScriptableLevelPrefabs>(record, &error);
      EXPECT_TRUE(asset) << error;
      LevelPrefabs::Instance->levelPrefabs = {asset};
      GameManager::OnPrepareLevel.Raise();
      Frames(1);
    }
    for (int frame = 0; frame < kFramesPerLevel && !bot.done(); ++frame) world->Tick(kFrame);
    if (const LevelPrefabs* catalogue = LevelPrefabs::Instance.get()) {
      tutorials = static_cast<int>(catalogue->tutorialPrefabs.size());
      levels = tutorials + static_cast<int>(catalogue->levelPrefabs.size());
    }
    EXPECT_TRUE(bot.done()) << "level " << level << " did not end";
    const app::LevelResult result = bot.done() ? bot.results()[0] : app::LevelResult{};
    CloseGame();
    // The save of this level reaches the disk before the next profile is written in its place.
    engine::FlushBackgroundWrites();
    return result;
  }
};

TEST_F(BotLevels, EveryShippedLevelIsWonAndItsFiguresAddUp) {
  for (int level = 1; level <= levels; ++level) {
    for (unsigned seed : kSeeds) {
      const app::LevelResult r = PlayLevel(level, seed);
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      EXPECT_EQ(r.level, level);
      EXPECT_TRUE(r.won);
      // Every piece that left the stack went somewhere a player saw it go.
      EXPECT_EQ(r.unexplained, 0);
      EXPECT_EQ(r.collected - r.spent - r.lostToGates - r.lostToHits, r.stackLeft);
      EXPECT_LE(r.lostToHits, r.hits);
      // The win pays the coins collected, times one plus the multiplier, into the profile.
      EXPECT_GT(r.levelCoins, 0);
      // A chest shows one coin flying to the counter, which pays one more once the card is up.
      EXPECT_EQ(r.coins, r.levelCoins * (1 + r.multiplier) + (r.chest ? 1 : 0));
      EXPECT_EQ(r.totalCoins, r.coins) << "the profile started with no coins";
      if (level > tutorials) {
        EXPECT_GE(r.seconds, kShortestLevel);
        EXPECT_LE(r.seconds, kLongestLevel);
        EXPECT_GE(r.multiplier, 1) << "a lamp or a step of the staircase was reached";
      }
    }
  }
  EXPECT_GE(levels, 12) << "two tutorial levels and at least ten regular ones";
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README's "How to make a level" shows these files whole; the level they make is played.
TEST_F(BotLevels, TheReadmesExampleLevelLoadsAndIsWon) {
  const std::string assets = app::AssetsFolder();
  const std::string readme = FileText(assets + "/../README.md");
  for (const char* file : {"/data/LevelExample.json", "/templates/TrackExample.json", "/templates/LayoutExample.json"}) {
    const std::string text = FileText(assets + file);
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_NE(readme.find(text), std::string::npos) << "the README shows " << file << " as it is";
  }
  const app::LevelResult r = PlayLevel(3, 7, "LevelExample");
  EXPECT_TRUE(r.won);
  EXPECT_GT(r.collected, 0);
  EXPECT_GE(r.multiplier, 1) << "the staircase decided the level";
  EXPECT_LT(r.seconds, 15.0f) << "the example's 60 units of track, not a shipped level";
}

}  // namespace
