// The real game scene on phones of two sizes: in play the progress bar's level badges keep clear of
// the coin counter and the level caption; on the win screen the stage badges hanging in front of
// the camera sit between the coin counter and the card, clear of both, and on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Bot.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ShippedGame.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Apart by at least this share of the screen's height, so a player sees a gap.
constexpr float kGap = 0.004f;

Rect ScreenRectOf(const char* path) { return app::FindObject(path)->GetComponent<engine::RectTransform>()->ScreenRect(); }

/// Where a camera-facing sprite lies on the screen, in pixels from the bottom left.
Rect ScreenRectOf(const engine::SpriteRenderer& sprite, const engine::Camera& camera, Vector2 screen) {
  const engine::Transform* t = sprite.transform();
  const Vector3 scale = t->lossyScale();
  const Vector3 right = t->right() * (sprite.size().x * scale.x / 2);
  const Vector3 up = t->up() * (sprite.size().y * scale.y / 2);
  const Vector3 a = camera.WorldToScreenPoint(t->position() - right - up, screen);
  const Vector3 b = camera.WorldToScreenPoint(t->position() + right + up, screen);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// How far apart two rectangles are, in pixels; negative when they overlap.
float Apart(const Rect& a, const Rect& b) {
  const float x = std::max(a.min.x - b.max.x, b.min.x - a.max.x);
  const float y = std::max(a.min.y - b.max.y, b.min.y - a.max.y);
  return std::max(x, y);
}

class ScreenLayout : public game_testing::ShippedGameTest, public ::testing::WithParamInterface<Vector2> {
 protected:
  /// The third level, in play on a screen of the test's size.
  void PlayALevel(Vector2 screen) {
    StartAt(3, true);
    NewWorld();
    LoadGame(screen);
    Frames(10);
    Tap("/UI/MainMenu/TapToPlay");
  }
};

TEST_P(ScreenLayout, InPlayTheLevelBadgesStayClearOfTheCoinCounterAndTheCaption) {
  const Vector2 screen = GetParam();
  PlayALevel(screen);
  ASSERT_TRUE(Shown("/UI/HUD"));
  for (const char* badge : {"/UI/HUD/Progress/Current", "/UI/HUD/Progress/Next"}) {
    SCOPED_TRACE(badge);
    const Rect at = ScreenRectOf(badge);
    EXPECT_GE(Apart(at, ScreenRectOf("/UI/Coins")), kGap * screen.y) << "the coin counter";
    EXPECT_GE(Apart(at, ScreenRectOf("/UI/HUD/Caption")), kGap * screen.y) << "the level caption";
  }
}

TEST_P(ScreenLayout, StageBadgesStayClearOfTheCoinCounterAndTheCard) {
  const Vector2 screen = GetParam();
  PlayALevel(screen);
  input.PointerDown(1);  // the developer's win
  Frames(1);
  input.PointerUp(1);
  Frames(90);  // past the win's camera shake
  ASSERT_TRUE(Shown("/UI/Win"));

  const auto* camera = app::FindObject("/CameraRig/Main Camera")->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const Rect coins = ScreenRectOf("/UI/Coins");
  const Rect card = ScreenRectOf("/UI/Win/Card");
  for (const char* badge : {"/CameraRig/Main Camera/WinStage/Current", "/CameraRig/Main Camera/WinStage/Next"}) {
    SCOPED_TRACE(badge);
    ASSERT_TRUE(Shown(badge));
    const Rect at = ScreenRectOf(*app::FindObject(badge)->GetComponent<engine::SpriteRenderer>(), *camera, screen);
    EXPECT_GE(at.min.x, 0.0f);
    EXPECT_LE(at.max.x, screen.x);
    EXPECT_GE(Apart(at, coins), kGap * screen.y) << "the coin counter";
    EXPECT_GE(Apart(at, card), kGap * screen.y) << "the card";
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayout, ::testing::Values(Vector2{1080, 1920}, Vector2{720, 1280}),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
