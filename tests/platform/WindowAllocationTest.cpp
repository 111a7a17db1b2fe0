// Counts the heap allocations of the window's frames: the demo scene in steady play (meshes,
// a label, particles, a HUD whose bar and percentage change every frame, the pointer over a
// button) must allocate nothing on the frame's thread. A program of its own, so the replaced
// operator new touches no other test.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/platform/WindowFixture.h"
#include "tests/support/AllocationCount.h"

namespace platform::testing {
namespace {

using WindowAllocationTest = WindowTest;

TEST_F(WindowAllocationTest, SteadyPlayInTheWindowAllocatesNothingPerFrame) {
  const SDL_Point onButton =
      WindowPoint(demo.button->GetComponent<engine::RectTransform>()->ScreenRect().center());
  const SDL_Point offButton = {onButton.x / 3, onButton.y / 3};
  // Warm-up: uploads, the glyph atlas, pooled particles, the texts' first layouts.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      PushMouse(SDL_MOUSEMOTION, i % 40 < 20 ? onButton : offButton);
      app->Step();
    }
  };
  play(60);
  const long before = engine::testing::AllocationsOnThisThread();
  ASSERT_GT(before, 0) << "the counter saw the window being built";
  play(240);
  EXPECT_EQ(engine::testing::AllocationsOnThisThread() - before, 0) << "allocations in 240 steady frames";
}

}  // namespace
}  // namespace platform::testing
