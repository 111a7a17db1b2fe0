/*
 * Tests how a single step decides that the rider landed on it, and what follows. No physics is
 * involved: Touch fills in a Collision and hands it to the step. The step sets the multiplier at
 * once, but the level ends only with the frame, so tests call Tick before they look at the win.
 * Looks then records the blinking as a list of materials.
 */
#include "game/ending/LevelEndingMultiplier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ending/StepKit.h"

namespace game_testing {
namespace {

class LevelEndingMultiplierTest : public StepSceneTest {
 protected:
  engine::GameObject* rider = nullptr;

  // Tests that loop over cases call this again after Restart, because they need a new rider in the
  // new world.
  void SetUp() override {
    Begin();
    rider = engine::GameObject::Create("Rider");
    rider->layer = kRiderLayer;
  }

  /// The rider's body touching `step` with its centre at height `y`, moving at `speedY` before.
  void Touch(LevelEndingMultiplier* step, float y, engine::GameObject* body = nullptr, float speedY = 0.0f) {
    // Without a body the fixture's rider is used. Only height and vertical speed vary, since the
    // landing rule depends on those and on the layer.
    body = body ? body : rider;
    body->transform()->SetPosition({0, y, 0});
    engine::Collision hit;
    hit.gameObject = body;
    hit.transform = body->transform();
    hit.relativeVelocity = {0, speedY, 0};
    step->OnCollisionEnter(hit);
  }

  /// The step's material frame by frame, kept only where it changes.
  std::vector<engine::Material*> Looks(LevelEndingMultiplier* step, int frames) {
    std::vector<engine::Material*> looks;
    // The material is read before each Tick, so the first entry is the look at the time of the
    // call. A step that does not change gives one entry.
    for (int i = 0; i < frames; ++i) {
      engine::Material* now = step->mesh->sharedMaterial.get();
      if (looks.empty() || looks.back() != now) looks.push_back(now);
      Tick();
    }
    return looks;
  }
};

TEST_F(LevelEndingMultiplierTest, SetUpNamesTheStepAndSizesItsLabelAgainstTheBox) {
  // The expected label scale is the inverse of the box with y and z exchanged: a box of 2, 4, 8
  // gives 1/2, 1/8, 1/4.
  LevelEndingMultiplier* step = Step(7, {}, {2, 4, 8});
  EXPECT_EQ(step->textLabel->text, "x7");
  const engine::Vector3 label = step->textLabel->transform()->localScale();
  EXPECT_FLOAT_EQ(label.x, 0.5f);
  EXPECT_FLOAT_EQ(label.y, 0.125f) << "the label's y takes the inverse of the step's depth";
  EXPECT_FLOAT_EQ(label.z, 0.25f);
  EXPECT_FALSE(step->collectible->activeSelf());
  EXPECT_NE(step->mesh->sharedMaterial, red) << "the step colours its own copy";
}

TEST_F(LevelEndingMultiplierTest, LandingOn17WinsWith17AndBlinksTwentyTimes) {
  PlayLevel(2);
  LevelEndingMultiplier* step = Step(17);
  engine::Material* own = step->mesh->sharedMaterial.get();
  Touch(step, 1.0f);
  EXPECT_EQ(game->lvlMultiplier, 17);
  EXPECT_FALSE(game->gameOver) << "the win waits for the end of the frame";
  Tick();
  EXPECT_TRUE(game->gameOver);
  EXPECT_EQ(events->Count("OnLevelWin"), 1);
  // Level amount 2 times multiplier 17.
  EXPECT_EQ(bonusLabel->text, "34");

  // The list alternates and starts with the step's own material, so entry 19, the last, is white:
  // the step ends white and stays so for the remaining frames.
  const std::vector<engine::Material*> looks = Looks(step, 5 * 60);
  ASSERT_EQ(looks.size(), 20u) << "20 changes, the first back to its own colour";
  for (std::size_t i = 0; i < looks.size(); ++i) EXPECT_EQ(looks[i], i % 2 == 0 ? own : white.get()) << i;
}

// Both orders are tried because the decision must depend on the multiplier, not on which contact
// was reported first. Waiting for the frame's end is what makes this possible.
TEST_F(LevelEndingMultiplierTest, OfTwoStepsTouchedInOneFrameOnlyTheHigherFinishes) {
  for (bool higherFirst : {false, true}) {
    SCOPED_TRACE(higherFirst ? "12 touched first" : "9 touched first");
    Restart();
    SetUp();
    game->StartGame();
    LevelEndingMultiplier* nine = Step(9);
    LevelEndingMultiplier* twelve = Step(12);
    Touch(higherFirst ? twelve : nine, 1.0f);
    Touch(higherFirst ? nine : twelve, 1.0f);  // a lower one touched later must not lower it
    Tick();
    EXPECT_EQ(game->lvlMultiplier, 12);
    EXPECT_EQ(bonusLabel->text, "0");
    EXPECT_EQ(events->Count("OnLevelEnd"), 1);
    EXPECT_EQ(Looks(nine, 60).size(), 1u) << "the 9 step never blinks";
    EXPECT_EQ(twelve->mesh->sharedMaterial, white);
  }
}

TEST_F(LevelEndingMultiplierTest, AStepBelowTheLampsMultiplierStillEndsTheLevelAtTheLampsValue) {
  PlayLevel(3);
  // The lamps' 6 beats the step's 2, so the bonus is 3 times 6, or 18. The step must still count
  // as landed on, or the level would not end.
  game->SetMultiply(6);  // lamps passed on the way
  LevelEndingMultiplier* step = Step(2);
  Touch(step, 1.0f);
  Tick();
  EXPECT_TRUE(game->gameOver) << "landing on a step must end the level";
  EXPECT_EQ(game->lvlMultiplier, 6) << "the lamps' multiplier is kept";
  EXPECT_EQ(bonusLabel->text, "18");
  Tick(15);
  EXPECT_EQ(step->mesh->sharedMaterial, white) << "and the step blinks";
}

struct TouchCase {
  std::string name;
  int layer;
  float riderY;
  bool levelOver;
  bool claims;
  // Negative is falling. The height one physics step earlier is worked back from it: for the
  // rising case 0.2 - 30 * 0.02 = -0.4, below the centre, so it is no landing although the rider
  // is now above.
  float speedY = 0.0f;
};

TEST_F(LevelEndingMultiplierTest, OnlyTheRiderLandingFromAboveDuringPlayClaimsAStep) {
  const std::vector<TouchCase> cases = {
      {"landing from above", kRiderLayer, 0.6f, false, true},
      {"from the side, level with the centre", kRiderLayer, 0.0f, false, false},
      {"from below", kRiderLayer, -1.0f, false, false},
      {"another layer", kRiderLayer + 1, 1.0f, false, false},
      {"after the level ended", kRiderLayer, 1.0f, true, false},
      // A physics step of 0.02 s: first seen 0.2 below the centre, 0.4 above it a step before.
      {"a fast fall first seen sunk in", kRiderLayer, -0.2f, false, true, -30.0f},
      {"rising past the centre from below", kRiderLayer, 0.2f, false, false, 30.0f},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    game->StartGame();
    if (c.levelOver) game->LevelFinish(false);
    // Taken after the optional LevelFinish, which raises a level end of its own.
    const int endsBefore = events->Count("OnLevelEnd");
    LevelEndingMultiplier* step = Step(5);
    rider->layer = c.layer;
    Touch(step, c.riderY, nullptr, c.speedY);
    Tick(20);
    EXPECT_EQ(step->claimed(), c.claims);
    EXPECT_EQ(game->lvlMultiplier, c.claims ? 5 : 0);
    EXPECT_EQ(events->Count("OnLevelEnd") - endsBefore, c.claims ? 1 : 0);
    // A refused touch must not use the step up. The layer is put back first, since one case
    // changed it.
    if (!c.claims && !c.levelOver) {
      rider->layer = kRiderLayer;
      Touch(step, 1.0f);
      Tick();
      EXPECT_TRUE(step->claimed()) << "a later landing from above still counts";
    }
  }
}

}  // namespace
}  // namespace game_testing
