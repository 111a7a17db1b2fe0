// The track in a window under Xvfb, played with a scripted finger along the left lane of the first
// regular level: pictures are saved at the moments a player must read at a glance: passing the
// plus gate, a piece sliding into the stack, and the crash. They are written next to the test
// program for a person to look at; the test checks that each moment came and was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/stack/SqueezeObject.h"
#include "game/stack/StackManager.h"
#include "tests/support/WindowedGame.h"

namespace {

constexpr float kLeftLane = -2.2f;

class TrackScreenshots : public game_testing::WindowedGameTest {
 protected:
  void SetUp() override { OpenAt(3); }
  /// Steps until `moment` holds, at most `seconds` of play; then `after` frames more.
  bool Until(const std::function<bool()>& moment, float seconds, int after) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !moment(); ++i) Frames(1);
    if (!moment()) return false;
    Frames(after);
    return true;
  }
};

TEST_F(TrackScreenshots, PassingAGateAPieceSlidingInAndTheCrash) {
  engine::GameObject* tap = app::FindObject("/UI/MainMenu/TapToPlay");
  input.SetPointerPosition(tap->GetComponent<engine::RectTransform>()->ScreenRect().center());
  input.PointerDown(0);
  Frames(1);
  for (int i = 0; i < 300 && Rider()->position().x > kLeftLane + 0.1f; ++i) {
    input.SetPointerPosition(input.state().mousePosition + engine::Vector2(-4, 0));
    Frames(1);
  }
  input.PointerUp(0);
  StackManager* stack = StackManager::Instance.get();

  // The plus gate: the stack has just grown by its three pieces.
  ASSERT_TRUE(Until([&] { return stack->currentStackAmount >= 3; }, 20, 3));
  EXPECT_TRUE(Save("track-gate"));

  // The first piece of the row: popped up and on its way into the stack.
  std::vector<SqueezeObject*> row;
  for (SqueezeObject* piece : world->FindObjectsOfType<SqueezeObject>())
    if (std::fabs(piece->transform()->position().x - kLeftLane) < 1.0f && !piece->squeezed()) row.push_back(piece);
  ASSERT_FALSE(row.empty());
  ASSERT_TRUE(Until([&] {
    for (SqueezeObject* piece : row)
      if (piece->squeezed()) return true;
    return false;
  }, 10, 5));
  EXPECT_TRUE(Save("track-slide"));

  // The crash: the barrier takes the pieces one hit at a time, then throws the rider.
  ASSERT_TRUE(Until([&] { return !ActivateRagdoll::Instance->spawned().empty(); }, 60, 24));
  EXPECT_TRUE(Save("track-crash"));
}

}  // namespace
