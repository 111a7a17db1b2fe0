// The demo scene as drawn: a real picture, the sky's gradient, fog over distance and the UI fill.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/RenderSettings.h"
#include "platform/ScenePass.h"
#include "tests/platform/WindowFixture.h"

namespace platform::testing {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

float Distance(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class DemoRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!app) return;
    frame = Frames(20);
    screen = {static_cast<float>(frame.width), static_cast<float>(frame.height)};
  }
  FrameImage frame;
  Vector2 screen;
};

TEST_F(DemoRenderTest, FrameIsAPictureNotABlank) {
  ASSERT_EQ(frame.width, app->width());
  ASSERT_EQ(frame.height, app->height());
  std::set<uint32_t> colours;
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4 * 7)
    colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
  EXPECT_GT(colours.size(), 200u);
}

TEST_F(DemoRenderTest, SkyShowsItsGradientAlongTheViewDirection) {
  engine::SkyColors sky;
  ASSERT_TRUE(engine::RenderSettings::Current().Sky(sky));
  // Top corners lie above the HUD's panels; the horizon band sits under the title.
  for (Vector2 p : {Vector2(4.5f, screen.y - 4.5f), Vector2(screen.x - 4.5f, screen.y - 4.5f),
                    Vector2(6.5f, screen.y * 0.85f)}) {
    const Vector3 direction = demo.camera->ScreenPointToRay(Vector3(p.x, p.y, 0), screen).direction;
    const Color expected = SkyColorFor(sky, direction.y);
    EXPECT_LT(Distance(PixelAt(frame, p), expected), 3.0f / 255.0f) << "at " << p.x << ", " << p.y;
  }
  EXPECT_GT(Distance(sky.zenith, sky.horizon), 0.2f);
}

TEST_F(DemoRenderTest, FogPullsAFarPostTowardTheFogColour) {
  const auto& settings = engine::RenderSettings::Current();
  // The middle of each post's face toward the camera: same mesh, material and normal.
  auto face = [&](const engine::Transform* post, float& distance) {
    const Vector3 point = post->position() + Vector3(0, 0, -0.23f);
    distance = Vector3::Distance(point, demo.camera->transform()->position());
    const Vector3 s = demo.camera->WorldToScreenPoint(point, screen);
    return PixelAt(frame, {s.x, s.y});
  };
  float nearDistance = 0, farDistance = 0;
  const Color nearColour = face(demo.nearPost, nearDistance);
  const Color farColour = face(demo.farPost, farDistance);
  const float nearFog = settings.FogAmount(nearDistance), farFog = settings.FogAmount(farDistance);
  ASSERT_EQ(nearFog, 0.0f);
  ASSERT_GT(farFog, 0.4f);
  const Color expected = Color::Lerp(nearColour, settings.fogColor, farFog);
  EXPECT_LT(Distance(farColour, expected), 0.04f);
  EXPECT_GT(Distance(farColour, nearColour), 0.2f);
}

TEST_F(DemoRenderTest, FilledImageShowsItsShareOfTheBar) {
  const engine::Image& fill = *demo.fill;
  const engine::Rect rect = fill.rectTransform()->ScreenRect();
  const float share = fill.shownFraction();
  ASSERT_GT(share, 0.2f);
  ASSERT_LT(share, 0.8f);
  // A row near the bar's bottom edge, below the glyphs of its percentage.
  const float y = rect.min.y + 2.5f;
  int filled = 0;
  for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x)
    if (Distance(PixelAt(frame, {x + 0.5f, y}), fill.color) < 0.03f) ++filled;
  const float width = rect.size().x;
  EXPECT_NEAR(static_cast<float>(filled), share * width, 1.5f) << "bar " << width << " px wide";
  // Just past the fill's edge the bar's background shows.
  EXPECT_GT(Distance(PixelAt(frame, {rect.min.x + share * width + 3.0f, y}), fill.color), 0.2f);
}

}  // namespace
}  // namespace platform::testing
