/*
 * Checks the score counter from level preparation through play and level end to the next level, by
 * its stored score and by the labels it writes. The scene is built with stale values on purpose,
 * and one tick then lets the level preparation clear them.
 */
#include "game/fx/ScoreCounter.h"

#include <gtest/gtest.h>

#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

class ScoreCounterTest : public GameSceneTest {
 protected:
  ScoreCounter* counter = nullptr;
  engine::Text* label = nullptr;
  engine::Text* bonus = nullptr;
  engine::GameObject* secondBonus = nullptr;

  void SetUp() override {
    BuildScene([&] {
      label = engine::GameObject::Create("Score")->AddComponent<engine::Text>();
      label->text = "old";
      bonus = engine::GameObject::Create("Bonus")->AddComponent<engine::Text>();
      secondBonus = engine::GameObject::Create("Bonus2");
      counter = engine::GameObject::Create("Counter")->AddComponent<ScoreCounter>();
      counter->scoreText = label;
      counter->extraScore = {bonus->gameObject(), secondBonus};
      // A leftover score, like the label's old text, so that the cleared values seen later must
      // come from the preparation.
      counter->score = 99;
    });
    Tick();  // the main menu prepares the level
  }
};

// Near misses of 10 are worth 10, 20 and then 30, which makes 60. The bonus label shows the latest
// award and the score label the total.
TEST_F(ScoreCounterTest, PreparingClearsTheLabelAndNearMissesGrowWithinALevel) {
  EXPECT_EQ(counter->score, 0);
  EXPECT_EQ(label->text, "") << "empty, not 0, until the first score";
  EXPECT_FALSE(bonus->gameObject()->activeSelf());
  EXPECT_FALSE(secondBonus->activeSelf());

  PlayLevel();
  for (const char* shown : {"+10", "+20", "+30"}) {
    counter->ExtraScore(10, false);
    EXPECT_EQ(bonus->text, shown);
    EXPECT_TRUE(bonus->gameObject()->activeSelf()) << "shown whatever showTxt says";
  }
  EXPECT_EQ(counter->score, 60);
  EXPECT_EQ(label->text, "60");
  counter->AddScore(5);
  EXPECT_EQ(label->text, "65");
  EXPECT_FALSE(secondBonus->activeSelf()) << "only the first bonus label is used";

  game->LevelFinish(true);
  counter->AddScore(5);
  counter->ExtraScore(10, true);
  EXPECT_EQ(counter->score, 65) << "nothing scores once the level is over";
  EXPECT_EQ(label->text, "65");

  game->NextLevel();
  PlayLevel();
  counter->ExtraScore(10, true);
  EXPECT_EQ(bonus->text, "+10") << "the multiplier starts over each level";
}

// The counter is already subscribed after SetUp, so further OnEnable calls must leave the listener
// count alone, and disabling must take away exactly one.
TEST_F(ScoreCounterTest, EnablingTwiceStillListensOnce) {
  const std::size_t before = GameManager::OnPrepareLevel.count();
  counter->OnEnable();
  counter->OnEnable();
  EXPECT_EQ(GameManager::OnPrepareLevel.count(), before);
  counter->SetEnabled(false);
  EXPECT_EQ(GameManager::OnPrepareLevel.count(), before - 1);
}

}  // namespace
}  // namespace game_testing
