/*
 * Checks that the caption and the two ends of the level bar follow the profile, first with a level
 * set by hand and then with the level a win moves it to.
 */
#include "game/ui/LevelLabels.h"

#include <gtest/gtest.h>

#include "tests/game/ui/ScreenTest.h"

namespace game_testing {
namespace {

class LevelLabelsTest : public ScreenTest {
 protected:
  engine::Text* Label(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }
};

TEST_F(LevelLabelsTest, CaptionAndBarEndsFollowTheProfilesLevel) {
  Begin();
  auto* labels = engine::GameObject::Create("HUD")->AddComponent<LevelLabels>();
  labels->caption = Label("Caption");
  labels->currentLevel = Label("Current");
  labels->nextLevel = Label("Next");
  // Set after the labels are wired and read after a frame: level 3 gives the bar ends 3 and 4.
  player->level = 3;
  Tick();
  EXPECT_EQ(labels->caption->text, "Level 3");
  EXPECT_EQ(labels->currentLevel->text, "3");
  EXPECT_EQ(labels->nextLevel->text, "4");

  game->StartGame();
  game->LevelFinish(true);  // the win moves the profile on
  Tick();
  EXPECT_EQ(labels->caption->text, "Level 4");
  EXPECT_EQ(labels->currentLevel->text, "4");
  EXPECT_EQ(labels->nextLevel->text, "5");
}

}  // namespace
}  // namespace game_testing
