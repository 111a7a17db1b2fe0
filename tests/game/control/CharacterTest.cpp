// The walker on the capsule mover: the jump's speed and height, the dash with and without
// damping, a damped fall, and walking on the stick.
#include "game/control/Character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "tests/game/control/ControlScene.h"

namespace game_testing {
namespace {

using engine::KeyCode;
using engine::Vector3;

class CharacterTest : public ControlSceneTest {
 protected:
  Character* character = nullptr;
  engine::Transform* body = nullptr;

  /// A character standing on the floor, settled.
  void Stand(Vector3 drag = Vector3::zero()) {
    Floor();
    body = Walker({0, 0, 0})->transform();
    character = AddCharacter(body->gameObject());
    character->Drag = drag;
    Tick(10);
  }

  /// Holds `key` for one frame.
  void Press(KeyCode key) {
    script.SetKey(key, true);
    Tick();
    script.SetKey(key, false);
  }

  float Height() const { return body->position().y; }
};

TEST_F(CharacterTest, AJumpLeavesTheGroundAt626AndPeaksAtTheJumpHeight) {
  Stand();
  const float ground = Height();
  Press(KeyCode::Space);
  // The first frame moves by the jump speed less one frame of gravity.
  const float speed = (Height() - ground) / kFrame - character->Gravity * kFrame;
  EXPECT_NEAR(speed, std::sqrt(2.0f * 2.0f * 9.81f), 0.01f);
  EXPECT_NEAR(speed, 6.26f, 0.01f);

  Tick(10);
  Press(KeyCode::Space);  // in the air: no second jump
  float peak = Height();
  for (int i = 0; i < 90; ++i, Tick()) peak = std::max(peak, Height());
  EXPECT_NEAR(peak - ground, character->JumpHeight, 0.06f);
  // Within the ground check's reach the fall is reset every frame and ends in a slow settle.
  Tick(60);
  EXPECT_NEAR(Height(), ground, 0.01f) << "back on the ground";
}

TEST_F(CharacterTest, ADashCoversItsDistanceUnderDampingAndNothingWithout) {
  struct DashCase {
    std::string name;
    Vector3 drag;
    float timeScale;  // of the frame the dash is pressed in
    float distance;   // along the character's forward axis
  };
  const float d = kFrame, k = 2.0f;
  for (const DashCase& c : {DashCase{"no damping", {0, 0, 0}, 1, 0},
                            DashCase{"damped at 2 per second", {k, 0, k}, 1, 5 * std::log(1 + d * k) / (d * k)},
                            DashCase{"pressed while paused", {k, 0, k}, 0, 5}}) {
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    Stand(c.drag);
    const Vector3 start = body->position();
    engine::LogCapture log;
    engine::Time::SetTimeScale(c.timeScale);
    Press(KeyCode::LeftShift);
    engine::Time::SetTimeScale(1);
    Tick(600);
    const Vector3 moved = body->position() - start;
    EXPECT_NEAR(moved.z, c.distance, 0.01f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Dash");
  }
}

TEST_F(CharacterTest, InTheAirItFallsWithGravityDampedByTheVerticalDrag) {
  const float k = 0.8f, g = -9.81f;
  body = Walker({0, 100, 0})->transform();
  character = AddCharacter(body->gameObject());
  character->Drag = {0, k, 0};
  float y = Height(), v = 0;
  const float start = y;
  // The same recurrence, frame by frame: gravity, then damping, then the move.
  for (int i = 0; i < 120; ++i) {
    v = (v + g * kFrame) / (1 + k * kFrame);
    y += v * kFrame;
  }
  Tick(120);
  EXPECT_NEAR(Height(), y, 0.01f);
  EXPECT_LT(start - Height(), 0.5f * 9.81f * 4.0f - 3.0f) << "slower than an undamped fall";
  EXPECT_EQ(body->position().x, 0.0f);
}

TEST_F(CharacterTest, TheStickWalksAtSpeedAndTurnsTheCharacterToFaceTheWay) {
  Stand();
  script.SetStick({1, 0});
  Tick(60);
  EXPECT_NEAR(body->position().x, character->Speed, 0.01f);
  EXPECT_NEAR(body->forward().x, 1.0f, 1e-4f);
  script.SetStick({0, 0});
  Tick(30);
  EXPECT_NEAR(body->position().x, character->Speed, 0.01f);
  EXPECT_NEAR(body->forward().x, 1.0f, 1e-4f) << "keeps its facing at rest";
}

}  // namespace
}  // namespace game_testing
