// A window on a private Xvfb display showing a scene (the demo unless a test says otherwise),
// stepped in fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/DemoScene.h"
#include "engine/scene/World.h"
#include "platform/DesktopApp.h"
#include "platform/XvfbServer.h"

namespace platform::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Fills the world once the window is open.
  virtual void LoadScene();

  /// Steps `frames` frames and returns the last one as drawn.
  FrameImage Frames(int frames);
  /// The pixel at screen point `p` (y up from the bottom), read from a frame.
  static engine::Color PixelAt(const FrameImage& frame, engine::Vector2 p);
  /// The window coordinates (y down) of a drawable pixel (y up).
  SDL_Point WindowPoint(engine::Vector2 pixel) const;
  /// Queues a mouse motion, button down or button up (the left button) at a window point.
  void PushMouse(Uint32 type, SDL_Point at);

  std::unique_ptr<engine::World> world;
  std::unique_ptr<DesktopApp> app;
  app::DemoScene demo;
};

}  // namespace platform::testing
