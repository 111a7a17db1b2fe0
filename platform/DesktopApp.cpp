/*
 * Sets up a window, GL context, sound and input around a world and drives them frame by frame.
 * Open builds the pieces in order and hooks them into the world: an input source, and a draw
 * callback that the tick reaches through RenderStep. Step handles events, measures the frame,
 * ticks or redraws, presents and paces, and Run repeats it. The destructor takes the hooks out of
 * the world before it tears down what they point to.
 */
#include "platform/DesktopApp.h"

#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "platform/RenderStep.h"

namespace platform {
namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
}

/// A desktop 3.3 core context, or else GL ES 3.0 with the same shaders under another #version.
SDL_GLContext CreateContext(SDL_Window*& window, const WindowSettings& settings, GlslDialect& dialect,
                            std::string& why) {
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  struct Attempt {
    int profile, major, minor;
    GlslDialect dialect;
  };
  for (const Attempt& a : {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, GlslDialect::Desktop330},
                           Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, GlslDialect::Es300}}) {
    // SDL reads these attributes when it creates the window, so they come first and each attempt
    // makes a window of its own.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, flags);
    // A window that does not open ends the search at once; a context that fails only moves on to
    // the next attempt.
    if (!window) {
      why = std::string("cannot open a window: ") + SDL_GetError();
      return nullptr;
    }
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      dialect = a.dialect;
      return context;
    }
    why = std::string("no OpenGL 3.3 or GL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::Open(engine::World& world, const WindowSettings& settings, std::string& why) {
  if (!HasDisplay()) {
    why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = std::string("SDL video does not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: no controllers is fine
  SDL_Window* window = nullptr;
  GlslDialect dialect = GlslDialect::Desktop330;
  SDL_GLContext context = CreateContext(window, settings, dialect, why);
  if (!context) {
    // No app exists yet to clean up, so the subsystems are shut down by hand. CreateContext has
    // already destroyed any window it opened.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  // Vsync counts only if the swap interval was accepted; otherwise the pacer holds the frame rate
  // itself.
  const bool vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  SDL_DisplayMode mode{};
  const int refresh = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 ? mode.refresh_rate : 0;

  // From here the app owns the window and context, so the early return below releases them through
  // the destructor, which copes with a renderer that was never created.
  std::unique_ptr<DesktopApp> app(new DesktopApp(world, window, context, settings, vsync, refresh));
  app->renderer_ = GlRenderer::Create(dialect, why);
  if (!app->renderer_) return nullptr;

  auto& sound = world.System<engine::AudioSystem>();
  std::string audioError;
  if (!app->audio_.Open(sound.mixer.sampleRate(), audioError))
    std::fprintf(stderr, "vellmark: %s; playing without sound\n", audioError.c_str());
  sound.listening = app->audio_.open();

  world.headless = false;
  world.System<engine::InputSystem>().SetSource(&app->input_);
  // The callback holds a plain pointer to the app, which is why the destructor must clear it.
  world.System<RenderStep>().draw = [raw = app.get()] { raw->DrawFrame(); };
  return app;
}

DesktopApp::DesktopApp(engine::World& world, SDL_Window* window, SDL_GLContext context,
                       const WindowSettings& settings, bool vsync, int refreshRate)
    : world_(world),
      window_(window),
      context_(context),
      input_(window),
      pacer_(vsync, refreshRate),
      capFrameRate_(settings.capFrameRate) {}

DesktopApp::~DesktopApp() {
  world_.System<RenderStep>().draw = nullptr;
  auto& input = world_.System<engine::InputSystem>();
  // Removes only its own source, so one that someone else has set since then stays in place.
  if (input.source() == &input_) input.SetSource(nullptr);
  world_.headless = true;
  world_.System<engine::AudioSystem>().listening = false;
  renderer_.reset();  // GL objects go while the context still exists
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

int DesktopApp::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopApp::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void DesktopApp::ToggleFullscreen() {
  // The flag is a mask that includes SDL_WINDOW_FULLSCREEN, so the test catches either kind of
  // full screen.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopApp::HandleEvents() {
  SDL_Event e;
  // The queue is emptied even after a quit event, and the input sees every event, including Esc
  // and F11 and those that arrive during a pause.
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    // Key repeats are skipped, or holding Esc would switch the pause on and off.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) paused_ = !paused_;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
    }
    input_.HandleEvent(e);
  }
  return !quit_;
}

void DesktopApp::DrawFrame() { renderer_->Draw(world_, width(), height()); }

bool DesktopApp::Step(FrameImage* capture) {
  if (!HandleEvents()) return false;
  const int target = world_.clock().targetFrameRate;
  // Measured during a pause too, so the first tick after resuming gets one frame's length and not
  // the whole pause.
  const float measured = pacer_.NextFrameLength(target);
  if (paused_) {
    // Without a tick RenderStep does not draw, so the still world is drawn directly under the
    // overlay.
    DrawFrame();
    renderer_->DrawOverlay("Paused\nEsc to resume", width(), height());
  } else {
    world_.Tick(fixedFrameLength_ > 0.0f ? fixedFrameLength_ : measured);  // draws through RenderStep
    audio_.Queue(world_.System<engine::AudioSystem>().output());
  }
  // Has to come before the swap, after which the back buffer's contents are undefined.
  if (capture) *capture = ReadFramebuffer(width(), height());
  SDL_GL_SwapWindow(window_);
  if (capFrameRate_) pacer_.Wait(target);
  return true;
}

int DesktopApp::Run(std::optional<int> frames, const std::string& screenshotPath) {
  // Frames count from 1 so that the last one equals the limit. Without a limit no frame is the
  // last, so no screenshot is taken; a limit of 0 runs nothing and returns 0.
  for (int frame = 1; !frames || frame <= *frames; ++frame) {
    const bool last = frames && frame == *frames;
    FrameImage image;
    // A window closed early ends the run with status 0 and without the screenshot.
    if (!Step(last && !screenshotPath.empty() ? &image : nullptr)) break;
    if (last && !screenshotPath.empty()) {
      std::string error;
      if (!WritePng(image, screenshotPath, error)) {
        std::fprintf(stderr, "vellmark: %s\n", error.c_str());
        return 1;
      }
      std::printf("vellmark: saved a %d x %d screenshot to %s\n", image.width, image.height, screenshotPath.c_str());
    }
  }
  return 0;
}

}  // namespace platform
