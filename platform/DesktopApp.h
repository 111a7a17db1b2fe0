// DesktopApp: the game in a desktop window. Opens an SDL2 window (resizable, portrait 540 x 960,
// high-DPI aware) with an OpenGL context, feeds SDL's events to the world's input, ticks the
// world with real frame lengths, draws it, plays its sound and paces the frames.
// Esc pauses and resumes, F11 toggles full screen.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/FramePacer.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/SdlAudioOutput.h"
#include "platform/SdlInputSource.h"

namespace engine {
class World;
}

namespace platform {

struct WindowSettings {
  int width = 540;
  int height = 960;
  std::string title = "Vellmark";
  bool vsync = true;
  /// Hold the frame rate to Time::targetFrameRate (60 by default) when vsync does not; off for
  /// benchmarks, which measure unpaced frames.
  bool capFrameRate = true;
};

class DesktopApp {
 public:
  /// Opens the window for `world`, which must outlive the app. Null when there is no display
  /// (no DISPLAY or WAYLAND_DISPLAY, or SDL's video or OpenGL cannot start); `why` says which.
  static std::unique_ptr<DesktopApp> Open(engine::World& world, const WindowSettings& settings, std::string& why);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  /// One frame: pending events, the world's tick (skipped while paused), drawing, sound,
  /// presenting and pacing. With `capture`, the drawn frame is read back into it before it is
  /// presented. False once the window has been closed.
  bool Step(FrameImage* capture = nullptr);
  /// Steps until the window closes or `frames` frames have run; with a screenshot path, the last
  /// frame is saved there. Returns the program's exit status.
  int Run(std::optional<int> frames, const std::string& screenshotPath);

  /// Replaces the measured frame length with a fixed one (seconds; 0 measures again), so that
  /// tests and benchmarks run the same frames on any machine.
  void SetFixedFrameLength(float seconds) { fixedFrameLength_ = seconds; }
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  /// Ends Run after the current frame, as closing the window does.
  void Close() { quit_ = true; }
  void ToggleFullscreen();

  /// The drawable size in pixels (larger than the window's size on high-DPI screens).
  int width() const;
  int height() const;
  SDL_Window* window() const { return window_; }
  bool soundOn() const { return audio_.open(); }
  bool vsyncHolds() const { return pacer_.vsyncHolds(); }
  GlRenderer& renderer() { return *renderer_; }

 private:
  DesktopApp(engine::World& world, SDL_Window* window, SDL_GLContext context, const WindowSettings& settings,
             bool vsync, int refreshRate);
  bool HandleEvents();
  void DrawFrame();

  engine::World& world_;
  SDL_Window* window_;
  SDL_GLContext context_;
  std::unique_ptr<GlRenderer> renderer_;
  SdlInputSource input_;
  SdlAudioOutput audio_;
  FramePacer pacer_;
  bool capFrameRate_;
  float fixedFrameLength_ = 0.0f;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace platform
