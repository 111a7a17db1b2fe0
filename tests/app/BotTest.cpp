// The autoplay bot against the real game scene: it counts every level it plays, whatever number
// the profile gives it.
#include <gtest/gtest.h>

#include "app/Bot.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "tests/support/ShippedGame.h"

namespace {

using Bot = game_testing::ShippedGameTest;

TEST_F(Bot, ALevelNumberedZeroIsReportedAndEndsAOneLevelRun) {
  StartAt(0);
  NewWorld();
  app::Bot& bot = world->System<app::Bot>();
  bot.Play(1, kPhone);
  LoadGame(kPhone, &bot.input());

  for (int frame = 0; frame < 60 * 60 && !bot.done(); ++frame) world->Tick(kFrame);
  world->Run(600, kFrame);  // a bot that missed the result would go on to play another level

  ASSERT_EQ(bot.results().size(), 1u);
  EXPECT_EQ(bot.results()[0].level, 0);
  // No level has that number, so there is no track under the rider: it falls and the bot gives up.
  EXPECT_FALSE(bot.results()[0].won);
  ASSERT_EQ(bot.lines.size(), 1u);
  EXPECT_EQ(bot.lines[0].rfind("level 0: lost, ", 0), 0u) << bot.lines[0];
  ASSERT_NE(GameManager::Instance.get(), nullptr);
  EXPECT_EQ(GameManager::Instance->player->failCounter, 1) << "one level played";
}

}  // namespace
