// The pipe level in a window under Xvfb, played with a scripted finger: the rider rides into the
// trough, is steered up its right wall with an empty stack, slides back down and rides out onto
// the track. Pictures of the entry, the middle and the exit are written next to the test program
// for a person to look at; the test checks that the rider slid in the pipe and left it riding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "app/Bot.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/control/PipeRider.h"
#include "game/stack/StackManager.h"
#include "tests/support/WindowedGame.h"

namespace {

constexpr int kPipeLevel = 8;        // after the two tutorials and the five first regular levels
constexpr float kPipeEntry = 8.0f;   // where the pipe section of that level starts and ends
constexpr float kPipeExit = 38.0f;

class PipeScreenshots : public game_testing::WindowedGameTest {
 protected:
  void SetUp() override { OpenAt(kPipeLevel, true); }
  PipeRider* Pipe() { return Rider()->GetComponent<PipeRider>(); }
  /// Rides until the rider is `z` along the track, at most `seconds`; `each` runs every frame.
  bool RideTo(float z, float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && Rider()->position().z < z; ++i) {
      if (each) each();
      Frames(1);
    }
    return Rider()->position().z >= z;
  }
  void Report(const char* moment) {
    const engine::Vector3 p = Rider()->position();
    std::printf("%s: rider (%.2f, %.2f, %.2f), %s, stack %d\n", moment, p.x, p.y, p.z,
                Pipe()->sliding() ? "sliding" : "swiping", StackManager::Instance->currentStackAmount);
  }
};

TEST_F(PipeScreenshots, EntryWallAndExit) {
  engine::GameObject* tap = app::FindObject("/UI/MainMenu/TapToPlay");
  input.SetPointerPosition(tap->GetComponent<engine::RectTransform>()->ScreenRect().center());
  input.PointerDown(0);
  Frames(1);
  input.PointerUp(0);
  ASSERT_TRUE(RideTo(kPipeEntry + 6, 20));
  Report("entry");
  EXPECT_TRUE(Pipe()->sliding());
  EXPECT_TRUE(Save("pipe-entry"));

  // Up the right wall: a drag to the right, held, which flies while pieces are left.
  input.PointerDown(0);
  float highest = 0;
  ASSERT_TRUE(RideTo(kPipeEntry + 15, 10, [&] {
    input.SetPointerPosition(input.state().mousePosition + engine::Vector2(6, 0));
    highest = std::max(highest, Rider()->position().y);
  }));
  Report("middle");
  EXPECT_TRUE(Save("pipe-middle"));
  input.PointerUp(0);
  ASSERT_TRUE(RideTo(kPipeEntry + 24, 10, [&] { highest = std::max(highest, Rider()->position().y); }));
  Report("after release");
  EXPECT_TRUE(Save("pipe-slide"));
  EXPECT_GT(highest, 0.5f);

  ASSERT_TRUE(RideTo(kPipeExit + 2, 10));
  Report("exit");
  EXPECT_FALSE(Pipe()->sliding());
  EXPECT_TRUE(Save("pipe-exit"));
}

}  // namespace
