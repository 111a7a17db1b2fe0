// The real game scene headless, played to the bonus staircase: a rider body dropped on a known
// step of the first layout's staircase, and the rider itself flown up the second level's staircase
// by the bot (fixed seed). The bonus is paid as multiplier times coins, the coin shower flies every
// last coin home, and the profile is read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystem.h"
#include "game/ending/LevelEnding.h"
#include "tests/support/ShippedGame.h"

namespace {

constexpr std::uint32_t kSeed = 1234;
constexpr int kCollected = 12;
constexpr std::size_t kTargetStep = 6;

class StaircaseEndToEnd : public game_testing::ShippedGameTest {
 protected:
  // The second tutorial level: the first ends on its finish line, without a staircase.
  void SetUp() override {
    StartAt(2, true);
    NewWorld();
    engine::Random::InitState(kSeed);
    LoadGame();
  }
  int ShownCoinImages() {
    int shown = 0;
    for (const auto& image : GameManager::Instance->coinImages) shown += image->activeSelf();
    return shown;
  }
};

TEST_F(StaircaseEndToEnd, ALandingOnTheStaircasePaysEveryBonusCoinIntoTheSave) {
  Frames(10);
  GameManager* game = GameManager::Instance.get();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(LevelEnding::Instance.get(), nullptr) << "the layout builds its staircase";
  const auto& steps = LevelEnding::Instance->steps();
  ASSERT_EQ(steps.size(), 51u);
  Tap("/UI/MainMenu/TapToPlay");
  ASSERT_FALSE(game->gameOver);
  for (int i = 0; i < kCollected; ++i) game->OnCoinCollect(1, false);  // as collected pieces pay

  const LevelEndingMultiplier* step = steps[kTargetStep].get();
  const int multiplier = step->multiplyAmount;
  ASSERT_GE(multiplier, 1);
  ASSERT_LE(multiplier, 10) << "step 6 takes a multiplier from 1 to 10";
  engine::Transform* box = step->transform();
  engine::GameObject* rider = engine::GameObject::Create("Lander");
  rider->layer = engine::LayerMask::NameToLayer("Rider");
  rider->transform()->SetPosition(box->position() + engine::Vector3(0, box->lossyScale().y / 2 + 1.0f, 0));
  rider->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  rider->AddComponent<engine::Rigidbody>();
  for (int i = 0; i < 120 && !game->gameOver; ++i) Frames(1);
  ASSERT_TRUE(game->gameOver);
  EXPECT_EQ(game->lvlMultiplier, multiplier);
  EXPECT_TRUE(app::FindObject("/UI/Win")->activeSelf());

  const int bonus = multiplier * kCollected;
  const int images = std::min(bonus, 50);
  EXPECT_EQ(app::FindObject("/UI/Win/Card/Bonus")->GetComponent<engine::Text>()->text, std::to_string(bonus));
  EXPECT_EQ(game->player->coins, kCollected + bonus - images) << "all but the shower's coins at once";
  engine::Transform* icon = app::FindObject("/UI/Coins/Icon")->transform();
  int most = 0;
  float smallestIcon = 1.0f;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    most = std::max(most, ShownCoinImages());
    smallestIcon = std::min(smallestIcon, icon->localScale().x);
  }
  EXPECT_LT(smallestIcon, 0.9f) << "the counter pops as the coins arrive";
  EXPECT_EQ(icon->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(most, images) << "one image per late coin, all in the air together";
  EXPECT_EQ(ShownCoinImages(), 0) << "every image reached the counter";
  EXPECT_EQ(game->player->coins, kCollected + bonus);
  EXPECT_EQ(app::FindObject("/UI/Coins/Amount")->GetComponent<engine::Text>()->text, std::to_string(kCollected + bonus));

  // The late coins are written at the next save: the next level's end.
  Tap("/UI/Win/Card/NextLevel");
  Tap("/UI/MainMenu/TapToPlay");
  PressKey(engine::KeyCode::R);
  world.reset();
  std::optional<PlayerData> saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->coins, kCollected + bonus);
  EXPECT_EQ(saved->level, 3);
}

// The rider itself, ridden by the bot on the second level: it flies its saved stack up the
// staircase and lands on a step; that step's multiplier pays, and every coin reaches the save.
using StaircaseRide = game_testing::ShippedGameTest;

TEST_F(StaircaseRide, TheBotFliesUpTheStaircaseAndItsLandingPaysIntoTheSave) {
  StartAt(2, true);
  int finalCoins = 0;
  {
    NewWorld();
    engine::Random::InitState(kSeed);
    app::Bot& bot = world->System<app::Bot>();
    bot.Play(1, kPhone);
    LoadGame(kPhone, &bot.input());
    for (int frame = 0; frame < 60 * 120 && !bot.done(); ++frame) world->Tick(1.0f / 60.0f);
    ASSERT_TRUE(bot.done());
    ASSERT_TRUE(bot.results()[0].won);
    GameManager* game = GameManager::Instance.get();
    const int multiplier = game->lvlMultiplier;
    EXPECT_EQ(bot.results()[0].multiplier, multiplier);

    const LevelEnding* staircase = LevelEnding::Instance.get();
    ASSERT_NE(staircase, nullptr);
    int landed = -1;
    for (std::size_t i = 0; i < staircase->steps().size(); ++i)
      if (staircase->steps()[i]->claimed()) landed = static_cast<int>(i);
    ASSERT_GE(landed, 0) << "a step of the staircase ended the level";
    EXPECT_EQ(staircase->steps()[static_cast<std::size_t>(landed)]->multiplyAmount, multiplier);
    EXPECT_GE(landed, 10) << "the saved stack carries the rider well up the staircase";

    const int collected = std::stoi(app::FindObject("/UI/Win/Card/Collected")->GetComponent<engine::Text>()->text);
    const int bonus = multiplier * collected;
    EXPECT_GT(collected, 0);
    EXPECT_EQ(app::FindObject("/UI/Win/Card/Bonus")->GetComponent<engine::Text>()->text, std::to_string(bonus));
    // The bot reports once the shower is over: every coin of the bonus has reached the counter.
    finalCoins = game->player->coins;
    EXPECT_EQ(finalCoins, collected + bonus) << "every shower coin reached the counter";
    EXPECT_EQ(bot.results()[0].coins, collected + bonus);

    // The late coins are written at the next save: the next level's end.
    world->System<engine::InputSystem>().SetSource(&input);
    Tap("/UI/Win/Card/NextLevel");
    Tap("/UI/MainMenu/TapToPlay");
    PressKey(engine::KeyCode::R);
    CloseGame();
  }
  std::optional<PlayerData> saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->coins, finalCoins);
  EXPECT_EQ(saved->level, 3);
}

}  // namespace
