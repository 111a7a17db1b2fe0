// The real boot and game scenes, played headless through the input a finger gives: boot, tap to
// play, lose with R, retry, win with the right button, next level. Then the profile on disk and the
// analytics lines are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "engine/ui/Text.h"
#include "game/control/TouchMovement.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystem.h"
#include "tests/support/ShippedGame.h"

namespace {

// Plays one continuous session, so each step starts from the state the last one left and the order
// of taps matters. The fixture boots the game before the test body runs, and after the main
// actions the visible screens are compared as a whole list. At the end the world is dropped and
// the save and the analytics log are read back from the test's folder.
class GameEndToEnd : public game_testing::ShippedGameTest {
 protected:
  void SetUp() override { Boot(); }

  // The result keeps the order of the list below, so a screen left open by mistake fails a
  // comparison as surely as a missing one.
  std::vector<std::string> Screens() {
    std::vector<std::string> shown;
    for (const char* screen : {"MainMenu", "HUD", "Win", "Fail", "Skip"})
      if (Shown((std::string("/UI/") + screen).c_str())) shown.push_back(screen);
    return shown;
  }
  // The path must name an existing object with a Text on it; neither lookup is checked for null.
  static std::string TextOf(const char* path) { return app::FindObject(path)->GetComponent<engine::Text>()->text; }
  std::string Caption() { return TextOf("/UI/MainMenu/Caption/Label"); }
};

TEST_F(GameEndToEnd, LoseRetryWinAndMoveOn) {
  Frames(10);
  EXPECT_FALSE(Shown("/Loading")) << "the loading screen goes once the game scene is in";
  ASSERT_NE(GameManager::Instance.get(), nullptr);
  EXPECT_EQ(Screens(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(Caption(), "Level 1");
  EXPECT_TRUE(std::filesystem::exists(folder.File("Vellmark.save"))) << "the first start writes the default profile";
  EXPECT_NE(app::FindObject("/Level/Layout11(Clone)"), nullptr) << "the first tutorial layout is spawned";

  Tap("/UI/MainMenu/TapToPlay");
  EXPECT_FALSE(GameManager::Instance->gameOver);
  EXPECT_EQ(Screens(), std::vector<std::string>{"HUD"});

  // The swipe reader of the game scene sees a finger moving right.
  ASSERT_NE(TouchMovement::Instance.get(), nullptr);
  // Press and move fall in separate frames, so the reader has a start to measure from: 12 pixels
  // right against 3 up reads as right.
  input.TouchDown(0, {540, 700});
  Frames(1);
  input.MoveTouch(0, {552, 703});
  Frames(1);
  EXPECT_EQ(TouchMovement::Instance->direction, Direction::right);
  input.TouchUp(0);
  Frames(1);

  // Losing lays Fail over the HUD, while the win further down leaves Win alone.
  PressKey(engine::KeyCode::R);
  EXPECT_EQ(Screens(), (std::vector<std::string>{"HUD", "Fail"}));

  Tap("/UI/Fail/Card/Retry");
  EXPECT_EQ(Screens(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(Caption(), "Level 1");

  Tap("/UI/MainMenu/TapToPlay");
  input.PointerDown(1);
  Frames(1);
  input.PointerUp(1);
  Frames(1);
  EXPECT_EQ(Screens(), std::vector<std::string>{"Win"});
  EXPECT_FALSE(Shown("/UI/Win/Card/NextLevel")) << "the next-level button waits for the coin shower";
  Frames(65);
  Tap("/UI/Win/Card/NextLevel");
  EXPECT_EQ(Screens(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(Caption(), "Level 2");
  EXPECT_EQ(TextOf("/UI/MainMenu/Caption/Shadow"), "Level 2") << "the caption's shadow says what the caption says";
  // With the world gone, the checks below see what reached the disk, not live state.
  world.reset();

  std::optional<PlayerData> saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->level, 2);
  EXPECT_EQ(saved->failCounter, 0);
  EXPECT_TRUE(saved->tutorialPlayed);

  std::ifstream analytics(folder.File("analytics.jsonl"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(analytics, line);) lines.push_back(line);
  // Two tries at level 1 give a start and a finish each; level 2 is only waiting in the menu, so
  // it adds no line. Stopping here on a wrong count also keeps the indexing below in range.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find(R"("event":"level_started","level":"1")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("completed":false,"event":"level_finished","level":"1")"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(R"("event":"level_started","level":"1")"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(R"("completed":true,"event":"level_finished","level":"1")"), std::string::npos) << lines[3];
}

}  // namespace
