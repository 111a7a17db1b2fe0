// The character samples in a window: both characters in their colours, and the floating stick
// that a mouse press on the lower half brings up under the pointer, ring and knob. The last
// frame is saved beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/Bot.h"
#include "app/ShownScene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/control/FloatingJoystick.h"
#include "platform/Screenshot.h"
#include "tests/platform/WindowFixture.h"

namespace platform::testing {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class SamplesRenderTest : public WindowTest {
 protected:
  void LoadScene() override {
    std::string error;
    ASSERT_TRUE(app::LoadSceneToShow("samples", *world, error)) << error;
  }

  Vector2 screen() const { return {static_cast<float>(app->width()), static_cast<float>(app->height())}; }

  /// Where a point of the world shows in the frame.
  Vector2 OnScreen(Vector3 point) const {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(point, screen());
    return {s.x, s.y};
  }

  static engine::Transform* Part(const std::string& path) {
    engine::GameObject* go = app::FindObject(path);
    return go ? go->transform() : nullptr;
  }
};

TEST_F(SamplesRenderTest, ShowsBothCharactersAndTheStickUnderThePointer) {
  if (!app) return;
  Frames(10);
  const Vector2 press = {screen().x * 0.5f, screen().y * 0.2f};
  PushMouse(SDL_MOUSEBUTTONDOWN, WindowPoint(press));
  Frames(2);
  PushMouse(SDL_MOUSEMOTION, WindowPoint(press + Vector2(40, 0)));
  const FrameImage frame = Frames(2);
  std::string error;
  EXPECT_TRUE(WritePng(frame, "samples-window.png", error)) << error;

  engine::Transform* walkerHead = Part("/Walker/Head");
  engine::Transform* runnerHead = Part("/Runner/Head");
  ASSERT_TRUE(walkerHead && runnerHead);
  const Color orange = PixelAt(frame, OnScreen(walkerHead->position()));
  EXPECT_GT(orange.r, 0.6f);
  EXPECT_GT(orange.r, orange.g + 0.2f);
  EXPECT_GT(orange.g, orange.b + 0.1f);
  const Color blue = PixelAt(frame, OnScreen(runnerHead->position()));
  EXPECT_GT(blue.b, 0.6f);
  EXPECT_GT(blue.b, blue.r + 0.3f);

  auto* stick = app::FindObject("/Canvas/Stick")->GetComponent<FloatingJoystick>();
  ASSERT_TRUE(stick->background->gameObject()->activeInHierarchy());
  const engine::Rect ring = stick->background->ScreenRect();
  EXPECT_NEAR(ring.center().x, press.x, 1.5f);
  EXPECT_NEAR(ring.center().y, press.y, 1.5f);
  // The ring's band, left of the centre where the knob is not, shows white over the ground.
  const Color band = PixelAt(frame, ring.center() - Vector2(ring.size().x * 0.45f, 0));
  EXPECT_GT(band.r + band.g + band.b, 2.5f);
  // The knob has moved right with the pointer and shows its colour.
  const engine::Rect knob = stick->knob->ScreenRect();
  EXPECT_GT(knob.center().x, ring.center().x + 10.0f);
  const Color knobColour = PixelAt(frame, knob.center());
  EXPECT_GT(knobColour.b, knobColour.r + 0.2f);
  EXPECT_GT(stick->Horizontal(), 0.2f);
}

}  // namespace
}  // namespace platform::testing
