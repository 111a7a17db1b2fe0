// The shipped game in a real window on a private Xvfb display, stepped at a fixed frame length
// with a scripted finger, for the tests that save pictures of play for a person to look at.
#pragma once

#include <memory>
#include <string>

#include "platform/DesktopApp.h"
#include "platform/Screenshot.h"
#include "tests/support/ShippedGame.h"

namespace game_testing {

class WindowedGameTest : public ShippedGameTest {
 protected:
  std::unique_ptr<platform::DesktopApp> window;
  platform::FrameImage frame;

  /// The game started at `level` in a window; the test is skipped when no display can be had.
  void OpenAt(int level, bool tutorialPlayed = false);
  /// The window closes before the world it draws.
  void TearDown() override;
  /// Steps the window's frames, drawing each into `frame`.
  void Frames(int n);
  /// Saves the last frame drawn as `name`.png beside the test program; true when it is a picture
  /// rather than a blank or a single colour.
  bool Save(const std::string& name);
};

}  // namespace game_testing
