/*
 * Runs the engine in a browser page. Open creates the WebGL 2 context and hooks the app into the
 * world's drawing, input, sound and file writes; Run hands Step to the browser, which calls it
 * once per frame. Step fits the canvas, ticks the world or shows the pause overlay, passes on
 * sound and file changes, and records timings. The hooks hold raw pointers to the app, so the
 * destructor removes them, and the world must outlive the app.
 */
#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/services/FileIo.h"
#include "platform/RenderStep.h"
#include "platform/web/WebStorage.h"

namespace platform::web {
namespace {

// Phones report ratios up to about 4; past 3 the pixels cost more than anyone sees.
constexpr double kMaxPixelRatio = 3.0;
// The frame figures cover this many frames (about a second at 60 Hz).
constexpr int kStatsWindow = 60;
// A frame longer than this (a hidden tab, a debugger) is not a frame the player saw.
constexpr double kLongestFrameMs = 250.0;

void StepFrame(void* app) { static_cast<WebApp*>(app)->Step(emscripten_get_now()); }

}  // namespace

std::unique_ptr<WebApp> WebApp::Open(engine::World& world, const char* canvas, std::string& why) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = false;  // as the desktop window: no multisampling
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
  if (context <= 0) {
    why = "this browser gives no WebGL 2 context";
    return nullptr;
  }
  // The renderer's GL calls go to the current context, so this has to come before it is created.
  emscripten_webgl_make_context_current(context);

  const int sampleRate = world.System<engine::AudioSystem>().mixer.sampleRate();
  std::unique_ptr<WebApp> app(new WebApp(world, canvas, context, sampleRate));
  app->renderer_ = GlRenderer::Create(GlslDialect::Es300, why);
  // Dropping the app here runs its destructor, which also destroys the context.
  if (!app->renderer_) return nullptr;

  world.headless = false;
  // The page may start its sound at any later gesture; the mix must be ready then.
  world.System<engine::AudioSystem>().listening = true;
  world.System<engine::InputSystem>().SetSource(&app->input_);
  world.System<RenderStep>().draw = [raw = app.get()] { raw->DrawFrame(); };
  engine::SetFileWriteListener([raw = app.get()](const std::string&) { raw->writesToCopy_ = true; });
  return app;
}

WebApp::WebApp(engine::World& world, const char* canvas, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, int sampleRate)
    : world_(world), canvas_(canvas), context_(context), input_(canvas), audio_(sampleRate) {}

WebApp::~WebApp() {
  emscripten_cancel_main_loop();
  engine::SetFileWriteListener(nullptr);
  world_.System<RenderStep>().draw = nullptr;
  auto& input = world_.System<engine::InputSystem>();
  // Someone may have set another source since Open; that one is left in place.
  if (input.source() == &input_) input.SetSource(nullptr);
  world_.headless = true;
  world_.System<engine::AudioSystem>().listening = false;
  renderer_.reset();  // GL objects go while the context still exists
  emscripten_webgl_destroy_context(context_);
}

void WebApp::Run() {
  // Gives the first step a start to measure from; otherwise its frame time could be the whole time
  // since the page opened.
  lastFrameMs_ = emscripten_get_now();
  // A rate of 0 follows the browser's own animation frames, and false makes the call return. The
  // caller must therefore keep the app alive for as long as it should run.
  emscripten_set_main_loop_arg(StepFrame, this, 0, false);
}

void WebApp::FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas_, &cssWidth, &cssHeight);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  // A canvas 400 CSS pixels wide on a screen of ratio 4 gets 400 * 3 = 1200 pixels. The lower
  // bound of 1 keeps a collapsed canvas from having no size.
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  // Setting a canvas' size clears it even when the size is the same, so it is done only on a
  // change.
  if (width != width_ || height != height_) {
    emscripten_set_canvas_element_size(canvas_, width, height);
    width_ = width;
    height_ = height;
  }
}

void WebApp::DrawFrame() { renderer_->Draw(world_, width_, height_); }

void WebApp::Step(double nowMs) {
  // After five seconds in a hidden tab the world moves on by 0.25 s, not by 5.
  const double frameMs = std::clamp(nowMs - lastFrameMs_, 0.0, kLongestFrameMs);
  lastFrameMs_ = nowMs;
  FitCanvas();
  if (input_.TakeEscape()) paused_ = !paused_;
  if (paused_) {
    // The paused world is not ticked, so nothing else would draw the scene that the overlay goes
    // on.
    DrawFrame();
    renderer_->DrawOverlay("Paused\nEsc to resume", width_, height_);
  } else {
    world_.Tick(static_cast<float>(frameMs / 1000.0));  // draws through RenderStep
    audio_.Queue(world_.System<engine::AudioSystem>().output());
  }
  if (writesToCopy_) {
    // However many files were written since the last step, one request covers them.
    writesToCopy_ = false;
    WebStorage::RequestSync();
  }
  Measure(frameMs, emscripten_get_now() - nowMs);
}

void WebApp::Measure(double frameMs, double workMs) {
  ++stats_.frames;
  frameSum_ += frameMs;
  workSum_ += workMs;
  worst_ = std::max(worst_, workMs);
  // The published means and worst time change only when a window is full, while the frame count
  // rises at each step. Sixty frames adding up to 1000 ms give a mean of about 16.7 ms.
  if (++window_ < kStatsWindow) return;
  stats_.meanFrameMs = frameSum_ / window_;
  stats_.meanWorkMs = workSum_ / window_;
  stats_.worstWorkMs = worst_;
  frameSum_ = workSum_ = worst_ = 0.0;
  window_ = 0;
}

}  // namespace platform::web
