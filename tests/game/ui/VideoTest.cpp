/*
 * Feeds scripted keys and mouse buttons to a Video component and checks that R loses the level,
 * the right button wins it, and R does nothing on the win screen.
 */
#include "game/ui/Video.h"

#include <gtest/gtest.h>

#include "tests/game/ui/ScreenTest.h"

namespace game_testing {
namespace {

class VideoTest : public ScreenTest {
 protected:
  Video* video = nullptr;

  void SetUp() override {
    ScreenTest::SetUp();
    Begin();
    engine::GameObject* recorder = engine::GameObject::Create("Recorder");
    // Inactive while its hide list is filled, so the list is complete when the component is
    // switched on.
    recorder->SetActive(false);
    video = recorder->AddComponent<Video>();
    video->hide.push_back(engine::GameObject::Create("Hud"));
    recorder->SetActive(true);
    Tick();
  }

  // The frame after the release lets the next press count as a new one.
  void Press(engine::KeyCode key) {
    script.SetKey(key, true);
    Tick();
    script.SetKey(key, false);
    Tick();
  }
};

TEST_F(VideoTest, HiddenObjectsShrinkToNothing) {
  EXPECT_EQ(video->hide[0]->transform()->localScale(), engine::Vector3::zero());
}

TEST_F(VideoTest, RLosesAndTheRightButtonWinsTheLevel) {
  game->StartGame();
  script.SetKey(engine::KeyCode::R, true);
  Tick(3);  // held over several frames: only the first counts
  script.SetKey(engine::KeyCode::R, false);
  EXPECT_EQ(player->failCounter, 1);
  EXPECT_TRUE(failScreen->activeSelf());

  game->PlayAgain();
  game->StartGame();
  // Pointer button 1 is the right button.
  script.PointerDown(1);
  Tick();
  script.PointerUp(1);
  EXPECT_EQ(player->level, 2);
  EXPECT_TRUE(winScreen->activeSelf());

  Press(engine::KeyCode::R);
  EXPECT_EQ(player->failCounter, 0) << "no level is being played on the win screen";
}

}  // namespace
}  // namespace game_testing
