#include "app/WindowRun.h"

#include <cstdio>
#include <string>

#include "app/ShownScene.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "platform/DesktopApp.h"

namespace app {
namespace {

// A screenshot without --frames shows the scene after one second.
constexpr int kScreenshotFrame = 60;

}  // namespace

std::optional<int> RunWindowed(const Options& options) {
  engine::World world;
  engine::Random::InitState(options.seed.value_or(1));
  std::string why;
  auto window = platform::DesktopApp::Open(world, {}, why);
  if (!window && !options.screenshot.empty()) {
    std::fprintf(stderr, "vellmark: --screenshot needs a window: %s\n", why.c_str());
    return 1;
  }
  if (!window) {
    std::printf("vellmark: %s; running headless\n", why.c_str());
    return std::nullopt;
  }
  if (std::string error; !LoadSceneToShow(options.scene, world, error)) {
    std::fprintf(stderr, "vellmark: %s\n", error.c_str());
    return 1;
  }
  std::optional<int> frames = options.frames;
  if (!options.screenshot.empty()) {
    if (!frames) frames = kScreenshotFrame;
    // The same picture of frame N on any machine, whatever its speed.
    window->SetFixedFrameLength(1.0f / 60.0f);
  }
  return window->Run(frames, options.screenshot);
}

}  // namespace app
