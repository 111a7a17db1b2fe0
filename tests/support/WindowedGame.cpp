/*
 * Plays the game through a desktop window on one virtual display shared by the tests. OpenAt sets
 * up the display, the saved profile, the world, the window and the scene in that order; Frames
 * then steps the window and keeps the last picture for Save.
 */
#include "tests/support/WindowedGame.h"

#include <cstdint>
#include <set>

#include "platform/XvfbServer.h"

namespace game_testing {
namespace {

// One display for the whole test program: starting a server per test would cost seconds each.
const platform::XvfbServer& Display() {
  static const platform::XvfbServer server;
  return server;
}

}  // namespace

void WindowedGameTest::OpenAt(int level, bool tutorialPlayed) {
  if (!Display().running()) GTEST_SKIP() << Display().error();
  Display().UseForThisProcess();
  StartAt(level, tutorialPlayed);
  NewWorld();
  std::string why;
  window = platform::DesktopApp::Open(*world, {}, why);
  ASSERT_TRUE(window) << why;
  window->SetFixedFrameLength(kFrame);
  // Loaded after the window opens, because the scripted input takes its screen size from the
  // window's real one.
  LoadGame({static_cast<float>(window->width()), static_cast<float>(window->height())});
  Frames(10);
}

void WindowedGameTest::TearDown() {
  window.reset();
  ShippedGameTest::TearDown();
}

void WindowedGameTest::Frames(int n) {
  for (int i = 0; i < n; ++i) window->Step(&frame);
}

bool WindowedGameTest::Save(const std::string& name) {
  std::string error;
  EXPECT_TRUE(platform::WritePng(frame, name + ".png", error)) << error;
  std::set<uint32_t> colours;
  // Samples every eleventh pixel of four bytes, packing red, green and blue into one number; an
  // empty frame yields no colours and so returns false.
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4 * 11)
    colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
  return colours.size() > 100;
}

}  // namespace game_testing
