/*
 * Moves a rider towards an end marker and checks the bar's fill, which is 1 minus the squared
 * distance left over the squared distance at the start. The marker is found by its tag, and the
 * start distance is taken when it is found.
 */
#include "game/ui/UpdateProgressBar.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/ui/ScreenTest.h"

namespace game_testing {
namespace {

class ProgressBarTest : public ScreenTest {
 protected:
  engine::Image* bar = nullptr;
  UpdateProgressBar* progressBar = nullptr;

  void SetUp() override {
    ScreenTest::SetUp();
    Begin();
    bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    progressBar = engine::GameObject::Create("Rider")->AddComponent<UpdateProgressBar>();
    progressBar->progressFillbar = bar;
    Tick();
  }

  engine::GameObject* PlaceEnd(float z) {
    engine::GameObject* end = engine::GameObject::Create("Finish");
    end->tag = "LevelEnding";
    end->transform()->SetPosition({0, 0, z});
    return end;
  }

  // Runs a frame after the move, as the fill is updated per frame.
  void RiderAt(float z) {
    progressBar->transform()->SetPosition({0, 0, z});
    Tick();
  }
};

TEST_F(ProgressBarTest, FillFollowsTheRatioOfSquaredDistances) {
  PlaceEnd(100);
  bar->fillAmount = 0.4f;  // what the last level left
  game->StartGame();
  EXPECT_EQ(bar->fillAmount, 0.0f);
  // From 0 to 100, half the way leaves 2500 of 10000: 1 - 0.25 = 0.75.
  RiderAt(50);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f) << "halfway along the bar is three-quarters full";
  // 0.3 squared is 0.09, under the 0.1 limit; the plain ratio would stop just short of 1.
  RiderAt(99.7f);
  EXPECT_EQ(bar->fillAmount, 1.0f) << "within the last 0.1 of squared distance it is full";

  RiderAt(90);
  game->LevelFinish(true);
  const float held = bar->fillAmount;
  RiderAt(10);
  EXPECT_EQ(bar->fillAmount, held) << "the result screens keep the last fill";
}

TEST_F(ProgressBarTest, WithoutAnEndMarkerTheSearchIsRetriedEveryHalfSecond) {
  // Started before the marker exists, so the first search finds nothing.
  game->StartGame();
  PlaceEnd(100);
  // Frames of 1/8 s add up exactly: the fourth brings the timer to 0.5, which is not past it.
  world->Run(4, 0.125f);
  EXPECT_EQ(bar->fillAmount, 0.0f);
  progressBar->transform()->SetPosition({0, 0, 50});
  world->Run(1, 0.125f);
  EXPECT_EQ(bar->fillAmount, 0.0f) << "found in this frame: the distance from here is the start";
  // Measured from 50, the start is 2500 and 625 is left, which gives 0.75 again.
  RiderAt(75);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
}

}  // namespace
}  // namespace game_testing
