// The bot plays every shipped level headless while the replaced operator new counts: once play
// has warmed up, no frame of it may reach the heap. Each level starts from its own preparation,
// so a pool or a list that is first filled in play shows here even when a longer session would
// have hidden it. A failure names the code that asked, with its commonest stack. A program of its
// own, so the replaced operator new touches no other test.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "engine/runtime/Random.h"
#include "engine/services/BackgroundFileWriter.h"
#include "game/core/GameManager.h"
#include "game/core/LevelPrefabs.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/ShippedGame.h"
#include "tools/callstacks/CallStacks.h"

namespace {

constexpr int kWarmUpFrames = 120;  // two seconds of play: the first flight has taken off
constexpr int kFrameLimit = 3 * 60 * 60;
constexpr unsigned kSeed = 7;

// Kept in place, since the hook runs inside operator new.
constexpr std::size_t kStacksKept = 256;
std::array<callstacks::CallStack, kStacksKept> g_stacks;
std::size_t g_stackCount = 0;
long g_allocations = 0;

void KeepStack() {
  ++g_allocations;
  if (g_stackCount < kStacksKept) g_stacks[g_stackCount++] = callstacks::Take();
}

bool Playing() { return GameManager::Instance.get() && !GameManager::Instance->gameOver; }

class SteadyPlayAllocation : public game_testing::ShippedGameTest {
 protected:
  int levels = 1;  // known once the game is in
  int steadyFrames = 0;

  /// Plays the level numbered `level` from a profile standing at it; the allocations of its
  /// steady play, their stacks kept.
  long PlayLevel(int level) {
    g_allocations = 0;
    g_stackCount = 0;
    steadyFrames = 0;
    StartAt(level, level > 1);
    NewWorld();
    engine::Random::InitState(kSeed);
    app::Bot& bot = world->System<app::Bot>();
    bot.Play(1, kPhone);
    LoadGame(kPhone, &bot.input());
    callstacks::Prepare();
    int played = 0;
    for (int frame = 0; frame < kFrameLimit && !bot.done(); ++frame) {
      const bool steady = Playing() && played++ >= kWarmUpFrames;
      const long before = g_allocations;
      const std::size_t kept = g_stackCount;
      if (steady) engine::testing::OnAllocationOfThisThread(KeepStack);
      world->Tick(kFrame);
      engine::testing::OnAllocationOfThisThread(nullptr);
      // The frame that ends the level builds its result screen: that is not play.
      if (!Playing()) {
        g_allocations = before;
        g_stackCount = kept;
      } else if (steady) {
        ++steadyFrames;
      }
    }
    EXPECT_TRUE(bot.done() && bot.results()[0].won) << "level " << level << " was not won";
    if (const LevelPrefabs* catalogue = LevelPrefabs::Instance.get())
      levels = static_cast<int>(catalogue->tutorialPrefabs.size() + catalogue->levelPrefabs.size());
    CloseGame();
    engine::FlushBackgroundWrites();
    return g_allocations;
  }
};

TEST_F(SteadyPlayAllocation, NoFrameOfAnyShippedLevelAllocatesOnceWarm) {
  for (int level = 1; level <= levels; ++level) {
    const long allocations = PlayLevel(level);
    EXPECT_GT(steadyFrames, 600) << "level " << level << " was played for ten seconds at least";
    if (allocations == 0) continue;
    const std::vector<callstacks::CallStack> stacks(g_stacks.begin(), g_stacks.begin() + g_stackCount);
    ADD_FAILURE() << "level " << level << ": " << allocations << " allocations in " << steadyFrames
                  << " frames of steady play; the first "
                  << callstacks::Report(stacks, "testing::", "engine::World::Tick", "engine::");
  }
  EXPECT_GE(levels, 12);
}

}  // namespace
