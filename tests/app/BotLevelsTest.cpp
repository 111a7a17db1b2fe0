// The bot rides every shipped level from the main menu to its result screen, as a player would:
// each level is won, and what the bot saw happen adds up to what the level ended with.
#include <gtest/gtest.h>

#include <string>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "engine/services/SceneManager.h"
#include "game/core/LevelPrefabs.h"
#include "game/core/NrbfProfileFormat.h"
#include "tests/support/TempFolder.h"

namespace {

// A regular level takes 40 to 90 seconds of riding to its finish line.
constexpr float kShortestLevel = 40.0f;
constexpr float kLongestLevel = 90.0f;
constexpr int kFramesPerLevel = 3 * 60 * 60;
constexpr unsigned kSeeds[] = {7, 11};

struct Played {
  app::LevelResult result;
  int tutorials = 0;
  int levels = 0;  // tutorial and regular levels shipped
};

/// Plays the level numbered `level` once from a fresh profile standing at it.
Played PlayLevel(int level, unsigned seed) {
  TempFolder folder;
  engine::ScopedPersistentDataPath data(folder.path());
  PlayerData profile(nullptr);
  profile.level = level;
  profile.tutorialPlayed = level > 1;
  const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
  EXPECT_TRUE(engine::WriteFileAtomically(folder.File("Vellmark.save"),
                                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  Played played;
  engine::World world;
  app::RegisterAllTypes();
  app::RegisterPrimitiveMeshes();
  EXPECT_TRUE(app::InstallAssets(world));
  engine::Random::InitState(seed);
  app::Bot& bot = world.System<app::Bot>();
  bot.Play(1, {1080, 1920});
  world.System<engine::InputSystem>().SetSource(&bot.input());
  EXPECT_NE(engine::SceneManager::LoadScene(0), nullptr);
  for (int frame = 0; frame < kFramesPerLevel && !bot.done(); ++frame) world.Tick(1.0f / 60.0f);
  if (const LevelPrefabs* catalogue = LevelPrefabs::Instance.get()) {
    played.tutorials = static_cast<int>(catalogue->tutorialPrefabs.size());
    played.levels = played.tutorials + static_cast<int>(catalogue->levelPrefabs.size());
  }
  EXPECT_TRUE(bot.done()) << "level " << level << " did not end";
  if (bot.done()) played.result = bot.results()[0];
  world.System<engine::InputSystem>().SetSource(nullptr);
  return played;
}

TEST(BotLevels, EveryShippedLevelIsWonAndItsFiguresAddUp) {
  int levels = 1;
  for (int level = 1; level <= levels; ++level) {
    for (unsigned seed : kSeeds) {
      const Played played = PlayLevel(level, seed);
      levels = played.levels;
      const app::LevelResult& r = played.result;
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      EXPECT_EQ(r.level, level);
      EXPECT_TRUE(r.won);
      // Every piece that left the stack went somewhere a player saw it go.
      EXPECT_EQ(r.unexplained, 0);
      EXPECT_EQ(r.collected - r.spent - r.lostToGates - r.lostToHits, r.stackLeft);
      EXPECT_GE(r.lostToHits, 0);
      EXPECT_LE(r.lostToHits, r.hits);
      // The win pays the coins collected, times one plus the multiplier, into the profile.
      EXPECT_GT(r.levelCoins, 0);
      // A chest shows one coin flying to the counter, which pays one more once the card is up.
      EXPECT_EQ(r.coins, r.levelCoins * (1 + r.multiplier) + (r.chest ? 1 : 0));
      EXPECT_EQ(r.totalCoins, r.coins) << "the profile started with no coins";
      if (level > played.tutorials) {
        EXPECT_GE(r.seconds, kShortestLevel);
        EXPECT_LE(r.seconds, kLongestLevel);
        EXPECT_GE(r.multiplier, 1) << "a lamp or a step of the staircase was reached";
      }
    }
  }
  EXPECT_GE(levels, 12) << "two tutorial levels and at least ten regular ones";
}

}  // namespace
