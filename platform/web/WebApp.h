// WebApp: the game in a browser page. Draws into the page's canvas with WebGL 2, sized to the
// canvas' CSS box times the device pixel ratio; feeds the browser's touches, mouse and keys to the
// world's input; ticks the world on the browser's animation frames with their real lengths;
// plays its sound through Web Audio and copies every write into the data folder to IndexedDB.
// Esc pauses and resumes.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "platform/GlRenderer.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebInputSource.h"

namespace engine {
class World;
}

namespace platform::web {

/// Frame figures over the last second or so of frames, for the page's status.
struct FrameStats {
  int frames = 0;               // frames run since the start
  double meanFrameMs = 0.0;     // between two animation frames
  double meanWorkMs = 0.0;      // ticking, drawing and queueing sound within a frame
  double worstWorkMs = 0.0;
};

class WebApp {
 public:
  /// Opens WebGL 2 on the canvas with this CSS selector for `world`, which must outlive the
  /// app. Null when the browser gives no WebGL 2 context or the renderer cannot start; `why` says which.
  static std::unique_ptr<WebApp> Open(engine::World& world, const char* canvas, std::string& why);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  /// Hands the frames to the browser's animation frames and returns at once.
  void Run();
  /// One frame: canvas size, the world's tick (skipped while paused), drawing and sound.
  void Step(double nowMs);

  int width() const { return width_; }
  int height() const { return height_; }
  bool paused() const { return paused_; }
  bool soundOn() const { return audio_.playing(); }
  const FrameStats& stats() const { return stats_; }

 private:
  WebApp(engine::World& world, const char* canvas, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, int sampleRate);
  void FitCanvas();
  void DrawFrame();
  void Measure(double frameMs, double workMs);

  engine::World& world_;
  const char* canvas_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  std::unique_ptr<GlRenderer> renderer_;
  WebInputSource input_;
  WebAudioOutput audio_;
  int width_ = 1;
  int height_ = 1;
  bool paused_ = false;
  bool writesToCopy_ = false;
  double lastFrameMs_ = 0.0;
  FrameStats stats_;
  double frameSum_ = 0.0, workSum_ = 0.0, worst_ = 0.0;
  int window_ = 0;
};

}  // namespace platform::web
