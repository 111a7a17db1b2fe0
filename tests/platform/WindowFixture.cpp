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
  if (!Display().running()) GTEST_SKIP() << Display().error();
  Display().UseForThisProcess();
  engine::AssetDatabase::Get().SetRoot(VELLMARK_TEST_ASSETS);
  world = std::make_unique<engine::World>();
  std::string why;
  app = DesktopApp::Open(*world, {}, why);
  ASSERT_TRUE(app) << why;
  app->SetFixedFrameLength(1.0f / 60.0f);
  demo = app::BuildDemoScene(*world);
}

void WindowTest::TearDown() {
  app.reset();
  world.reset();
}

FrameImage WindowTest::Frames(int frames) {
  for (int i = 1; i < frames; ++i) app->Step();
  FrameImage image;
  app->Step(&image);
  return image;
}

engine::Color WindowTest::PixelAt(const FrameImage& frame, engine::Vector2 p) {
  return frame.At(static_cast<int>(std::floor(p.x)), frame.height - 1 - static_cast<int>(std::floor(p.y)));
}

}  // namespace platform::testing
