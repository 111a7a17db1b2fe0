/*
 * Gives each window test its own world and app on a virtual display shared by the whole program,
 * with a fixed frame length so that runs repeat. SetUp opens the window and then calls LoadScene,
 * which tests override to show something other than the demo. Tests then push mouse events, step
 * frames and read pixels, with positions counted from the bottom left.
 */
#include "tests/platform/WindowFixture.h"

#include <cmath>

#include "engine/assets/AssetDatabase.h"

namespace platform::testing {
namespace {

// One display per test program, started before the first window.
const XvfbServer& Display() {
  static const XvfbServer server;
  return server;
}

}  // namespace

void WindowTest::SetUp() {
  // Skipping returns at once and leaves app null, so an overriding SetUp must check it.
  if (!Display().running()) GTEST_SKIP() << Display().error();
  Display().UseForThisProcess();
  engine::AssetDatabase::Get().SetRoot(VELLMARK_TEST_ASSETS);
  world = std::make_unique<engine::World>();
  std::string why;
  app = DesktopApp::Open(*world, {}, why);
  ASSERT_TRUE(app) << why;
  app->SetFixedFrameLength(1.0f / 60.0f);
  LoadScene();
}

void WindowTest::LoadScene() { demo = app::BuildDemoScene(*world); }

void WindowTest::TearDown() {
  // The app was opened on the world, so it goes first.
  app.reset();
  world.reset();
}

FrameImage WindowTest::Frames(int frames) {
  // Only the last frame is captured: Frames(3) takes two plain steps and one with the image.
  for (int i = 1; i < frames; ++i) app->Step();
  FrameImage image;
  app->Step(&image);
  return image;
}

engine::Color WindowTest::PixelAt(const FrameImage& frame, engine::Vector2 p) {
  // Image rows run from the top: at height 100, y = 0.5 reads row 99.
  return frame.At(static_cast<int>(std::floor(p.x)), frame.height - 1 - static_cast<int>(std::floor(p.y)));
}

SDL_Point WindowTest::WindowPoint(engine::Vector2 pixel) const {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(app->window(), &windowW, &windowH);
  // Window units can differ from drawn pixels on high-density displays.
  const float sx = static_cast<float>(windowW) / static_cast<float>(app->width());
  const float sy = static_cast<float>(windowH) / static_cast<float>(app->height());
  return {static_cast<int>(pixel.x * sx), static_cast<int>((static_cast<float>(app->height()) - pixel.y) * sy)};
}

void WindowTest::PushMouse(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(app->window());
    e.motion.x = at.x;
    e.motion.y = at.y;
  } else {
    e.button.windowID = SDL_GetWindowID(app->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace platform::testing
