/*
 * Checks the pointer, which a mouse or a finger can drive, and the list of touches, in which a
 * held mouse can stand in for a finger. The tests change the script, tick, and read Input, and one
 * of them reads from inside a component's Update. A lifted or canceled finger stays listed for one
 * more frame with its last phase, so several tests tick once more to see it gone. The last two
 * tests cover reading without a world and without a source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

struct PointerFrame {
  bool held, down, up;
};

// Reads the pointer from inside Update, where game code reads it.
struct PointerWatcher : Behaviour {
  std::vector<PointerFrame> frames;
  // Adds one entry per frame, so the index in frames is the number of the tick.
  void Update() {
    frames.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)});
  }
};

class PointerTest : public InputTest {};

TEST_F(PointerTest, WentDownAndUpLastOneFrameEachWhetherMouseOrFinger) {
  auto* watcher = GameObject::Create("watcher")->AddComponent<PointerWatcher>();
  // Press, hold, release, idle. The mouse and then the finger go through these four frames, so
  // entry i is compared with row i % 4.
  const std::vector<PointerFrame> expected = {
      {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};

  script.PointerDown(0);
  Tick();
  Tick();
  script.PointerUp(0);
  Tick();
  Tick();
  script.TouchDown(3, {10, 10});
  Tick();
  Tick();
  script.TouchUp(3);
  Tick();
  Tick();

  // Stops the test here if a frame is missing, since the loop indexes all eight entries.
  ASSERT_EQ(watcher->frames.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(watcher->frames[i].held, expected[i % 4].held);
    EXPECT_EQ(watcher->frames[i].down, expected[i % 4].down);
    EXPECT_EQ(watcher->frames[i].up, expected[i % 4].up);
  }
}

TEST_F(PointerTest, RightButtonIsSeparateFromThePrimaryPointer) {
  script.PointerDown(1);
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A button number that does not exist reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(7));
  // The right button does not stand in for a finger, unlike the primary one.
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerTest, FingerMovesThePointerAndThePointerStaysWhereTheFingerLifted) {
  script.SetPointerPosition({5, 5});
  Tick();
  script.TouchDown(0, {200, 300});
  Tick();
  EXPECT_EQ(Input::mousePosition(), Vector2(200, 300));
  script.MoveTouch(0, {220, 310});
  Tick();
  EXPECT_EQ(Input::mousePosition(), Vector2(220, 310));
  script.TouchUp(0);
  // The first tick reports the lift and the second has no finger left. The script's mouse was last
  // set to (5, 5), but the pointer must not jump back there.
  Tick(2);
  EXPECT_EQ(Input::mousePosition(), Vector2(220, 310));
  script.SetPointerPosition({40, 50});  // the mouse moves again
  Tick();
  EXPECT_EQ(Input::mousePosition(), Vector2(40, 50));
}

TEST_F(PointerTest, ScreenSizeComesFromTheSource) {
  script.SetScreenSize(720, 1280);
  Tick();
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
}

class TouchTest : public InputTest {};

TEST_F(TouchTest, PhasesAndMovementFollowOneFinger) {
  struct Step {
    const char* action;
    Vector2 position;
    TouchPhase phase;
    Vector2 delta;
  };
  // Each delta is the position minus that of the step before: (103, 99) - (100, 100) = (3, -1).
  // The finger keeps its last position when it lifts.
  const std::vector<Step> steps = {
      {"down", {100, 100}, TouchPhase::Began, {0, 0}},
      {"move", {103, 99}, TouchPhase::Moved, {3, -1}},
      {"stay", {103, 99}, TouchPhase::Stationary, {0, 0}},
      {"move", {103.5f, 99}, TouchPhase::Moved, {0.5f, 0}},
      {"up", {103.5f, 99}, TouchPhase::Ended, {0, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    // Made a std::string so that == compares the text and not the pointers. The action "stay"
    // matches no branch and leaves the finger where it is.
    std::string action = s.action;
    if (action == "down") script.TouchDown(7, s.position);
    if (action == "move") script.MoveTouch(7, s.position);
    if (action == "up") script.TouchUp(7);
    Tick();
    // Holds for the "up" step too, because the finger is still listed in the frame it ends.
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
  }
  Tick();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Touch{}.fingerId);  // out of range reads a default touch
}

// Finger 1 is listed as Canceled for one frame and then disappears without an Ended frame, so game
// code must treat both phases as the end of a touch.
TEST_F(TouchTest, CanceledFingerIsReportedOnceAndNeverEnds) {
  script.TouchDown(1, {10, 10});
  script.TouchDown(2, {50, 50});
  Tick();
  script.CancelTouch(1);
  Tick();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::GetMouseButton(0));  // finger 2 still holds the pointer
  EXPECT_EQ(Input::mousePosition(), Vector2(50, 50));
  Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(TouchTest, HeldMouseStandsInForAFingerOnlyWhenNoFingerIsDown) {
  script.SetPointerPosition({10, 20});
  script.PointerDown(0);
  Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Touch::kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  script.SetPointerPosition({16, 20});
  Tick();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(6, 0));

  script.TouchDown(0, {300, 300});  // a real finger takes over
  Tick();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, Touch::kMouseFingerId);
  // The mouse button is still down, but its touch ends as soon as a real finger arrives, and that
  // finger is listed first.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

  script.TouchUp(0);
  // Without this the held mouse could become a touch again once the finger is gone. The two ticks
  // pass the finger's Ended frame.
  input().mouseActsAsTouch = false;
  Tick(2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(InputWithoutWorld, ReadsAsReleased) {
  // The reads below only test the case without a world if no earlier test has left one current.
  ASSERT_EQ(World::Current(), nullptr);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // The width stays above zero even here, so code that divides by it still works.
  EXPECT_GT(Screen::width(), 0);
}

TEST_F(PointerTest, WithoutASourceNothingIsHeld) {
  script.PointerDown(0);
  script.SetKey(KeyCode::Space, true);
  Tick();
  // Removing the source counts as letting go of everything: the next frame reports the up edges
  // instead of leaving the button and key stuck.
  input().SetSource(nullptr);
  Tick();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

}  // namespace
}  // namespace engine::testing
