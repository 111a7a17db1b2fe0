/*
 * Holds or hovers the pointer at chosen pixels and checks whether the level starts, which needs a
 * press with the tap area as the topmost element there.
 */
#include "game/ui/TapToPlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/ui/ScreenTest.h"

namespace game_testing {
namespace {

struct TapCase {
  std::string name;
  engine::Vector2 pixel;
  bool coverArea;  // another element lies above the tap area
  bool held;
  bool starts;
};

class TapToPlayTest : public ScreenTest {};

TEST_F(TapToPlayTest, HoldingTheTopMostTapAreaStartsTheLevel) {
  // The middle of the 540 x 960 screen. At half the reference size the 800-unit area covers 400
  // pixels, so {20, 20} lies outside it.
  const engine::Vector2 centre = {270, 480};
  for (const TapCase& c : {TapCase{"held on the area", centre, false, true, true},
                           TapCase{"held on an element above it", centre, true, true, false},
                           TapCase{"hovering without a press", centre, false, false, false},
                           TapCase{"held beside the area", {20, 20}, false, true, false}}) {
    SCOPED_TRACE(c.name);
    // Each case begins afresh; SetUp is repeated so that the input system in use reads the script.
    Restart();
    SetUp();
    Begin();
    engine::GameObject* menu = MakeCanvas("MenuCanvas");
    MakeImage(tapToPlay, menu, {0, 0}, {800, 800})->AddComponent<TapToPlay>();
    if (c.coverArea) MakeImage(engine::GameObject::Create("Banner"), menu, {0, 0}, {300, 300});
    Tick();

    script.SetPointerPosition(c.pixel);
    if (c.held) script.TouchDown(0, c.pixel);
    Tick();
    EXPECT_EQ(events->Count("OnNextLevel"), c.starts ? 1 : 0);
    EXPECT_EQ(game->gameOver, !c.starts);
    EXPECT_EQ(tapToPlay->activeSelf(), !c.starts);
    // Lifts the finger so that a press cannot carry over into the next case.
    script.ReleaseAll();
  }
}

}  // namespace
}  // namespace game_testing
