/*
 * Checks the script itself: queued frames are used up one per tick, ahead of any held state, and
 * the last one then stays in force. The key name table is checked here too, by turning each key
 * into its name and back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

class ScriptedInputTest : public InputTest {};

TEST_F(ScriptedInputTest, QueuedDragPlaysOneFramePerTickThenHoldsTheLastState) {
  script.SetKey(KeyCode::W, true);
  script.QueueDrag({100, 500}, {160, 440}, 3);
  // Three moves plus one frame for the press and one for the lift. Each move covers a third of the
  // way: 60 / 3 = 20 across and -60 / 3 = -20 down the y axis.
  EXPECT_EQ(script.queuedFrames(), 5u);

  const std::vector<TouchPhase> phases = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                          TouchPhase::Ended};
  for (std::size_t i = 0; i < phases.size(); ++i) {
    SCOPED_TRACE(i);
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, phases[i]);
    if (phases[i] == TouchPhase::Moved) {
      EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -20));
    }
    EXPECT_EQ(Input::GetMouseButton(0), phases[i] != TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));  // queued frames start from the held state
  }
  EXPECT_EQ(Input::mousePosition(), Vector2(160, 440));
  EXPECT_EQ(script.queuedFrames(), 0u);
  Tick(3);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(ScriptedInputTest, EnqueuedFramesReplaceTheHeldState) {
  RawInput pressed;
  pressed.SetKey(KeyCode::R, true);
  RawInput released;
  script.Enqueue(pressed);
  script.Enqueue(released);
  script.Enqueue(pressed);
  Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  Tick();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
  Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  // The queue is empty now. The last frame still holds R, so the key is held without a new down
  // edge.
  Tick();
  EXPECT_TRUE(Input::GetKey(KeyCode::R));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
}

TEST(KeyNames, RoundTripEveryKey) {
  for (int i = 0; i < kKeyCodeCount; ++i) {
    auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  // None doubles as the answer for an unknown name.
  EXPECT_EQ(KeyFromName("NoSuchKey"), KeyCode::None);
}

}  // namespace
}  // namespace engine::testing
