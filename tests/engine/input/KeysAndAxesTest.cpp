/*
 * Checks how held keys become one-frame edges, named buttons and axis values. The tests set a
 * state on the script, tick the world so that the input system takes a snapshot, and then read the
 * static Input calls. Edges and smoothed axes depend on the snapshot before, so the number and
 * order of ticks is part of each expectation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Log.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

class KeysTest : public InputTest {};

TEST_F(KeysTest, KeyAndButtonEdgesLastOneFrame) {
  struct Case {
    KeyCode key;
    const char* button;
  };
  // Space drives Jump and LeftShift drives Dash, so key and button must change in the same frame.
  for (Case c : {Case{KeyCode::Space, "Jump"}, Case{KeyCode::LeftShift, "Dash"}}) {
    SCOPED_TRACE(KeyName(c.key));
    script.SetKey(c.key, true);
    Tick();
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetButtonDown(c.button));
    EXPECT_TRUE(Input::GetButton(c.button));
    Tick();
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    EXPECT_FALSE(Input::GetButtonDown(c.button));
    EXPECT_TRUE(Input::GetKey(c.key));
    script.SetKey(c.key, false);
    Tick();
    EXPECT_TRUE(Input::GetKeyUp(c.key));
    EXPECT_TRUE(Input::GetButtonUp(c.button));
    EXPECT_FALSE(Input::GetButton(c.button));
    Tick();
    EXPECT_FALSE(Input::GetKeyUp(c.key));
  }
  EXPECT_FALSE(Input::GetButton("Dash"));
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(KeysTest, UnknownAxisOrButtonReadsIdleAndIsReportedOnce) {
  // Must exist before the reads below, so that it catches their messages.
  LogCapture log;
  script.SetKey(KeyCode::Space, true);
  Tick();
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0.0f);
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
  // Two reads of the same unknown name, through different calls, share one report.
  EXPECT_EQ(log.Count("\"Sideways\""), 1);
  EXPECT_EQ(log.Count("\"Fire1\""), 1);
}

class AxisTest : public InputTest {
 protected:
  void Hold(const std::vector<KeyCode>& keys, Vector2 stick = {}) {
    // Clears the keys of the previous call first, so that each call describes the complete state
    // for its one frame.
    script.ReleaseAll();
    for (KeyCode k : keys) script.SetKey(k, true);
    script.SetStick(stick);
    Tick();
  }
};

TEST_F(AxisTest, RawAxisCombinesKeyPairsAndStick) {
  struct Case {
    std::vector<KeyCode> keys;
    Vector2 stick;
    float horizontal, vertical;
  };
  // A stick beyond its range is limited to 1, as the 3.0 row shows.
  const std::vector<Case> cases = {
      {{}, {}, 0, 0},
      {{KeyCode::RightArrow}, {}, 1, 0},
      {{KeyCode::A}, {}, -1, 0},
      {{KeyCode::LeftArrow, KeyCode::D}, {}, 0, 0},  // opposite keys cancel
      {{KeyCode::W}, {}, 0, 1},
      {{KeyCode::DownArrow}, {}, 0, -1},
      {{}, {0.5f, -0.25f}, 0.5f, -0.25f},
      {{}, {0.1f, -0.1f}, 0, 0},  // inside the stick's dead zone
      {{KeyCode::LeftArrow}, {0.6f, 0}, -1, 0},  // the stronger input wins
      {{}, {3.0f, 0}, 1, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Hold(cases[i].keys, cases[i].stick);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), cases[i].horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), cases[i].vertical);
  }
}

TEST_F(AxisTest, KeyAxisGlidesInAndBackAtThreeUnitsPerSecond) {
  Tick();  // from here on every snapshot is 1/60 s after the last
  Hold({KeyCode::RightArrow});
  // One frame adds 3 / 60 = 0.05.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);
  // Nine more frames make ten in all: 10 * 0.05 = 0.5.
  for (int i = 0; i < 9; ++i) Hold({KeyCode::RightArrow});
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  Hold({});
  // With the key released the value falls by the same 0.05, while the raw axis is 0 at once.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.45f, 1e-5f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  // Reversing snaps through zero rather than gliding back first.
  Hold({KeyCode::LeftArrow});
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);
  // Forty more steps would reach -2.05, so the value has to stop at exactly -1.
  for (int i = 0; i < 40; ++i) Hold({KeyCode::LeftArrow});
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(AxisTest, StickAxisIsNotSmoothed) {
  Tick();
  // A smoothed axis would read 0.05 after this one frame; the stick's 0.8 must arrive whole.
  Hold({}, {0, 0.8f});
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
  Hold({}, {0, 0});
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace engine::testing
