/*
 * Shows one scene and ends with an exit status. A window is tried first unless headless is asked
 * for; when that gives no status, the scene runs in a world made here for a set number of fixed
 * frames and a summary is printed.
 */
#include "app/SceneRun.h"

#include <cstdio>
#include <optional>

#include "app/ShownScene.h"
#include "app/WindowRun.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"

namespace app {
namespace {

// Two seconds of the scene unless --frames says otherwise.
constexpr int kDefaultHeadlessFrames = 120;
constexpr float kFrameLength = 1.0f / 60.0f;

int RunHeadless(const Options& options) {
  engine::World world;
  // Seeded before loading, so random draws made while the scene loads repeat too.
  engine::Random::InitState(options.seed.value_or(1));
  std::string error;
  if (!LoadSceneToShow(options.scene, world, error)) {
    std::fprintf(stderr, "vellmark: %s\n", error.c_str());
    return 1;
  }
  const int frames = options.frames.value_or(kDefaultHeadlessFrames);
  world.Run(frames, kFrameLength);
  std::printf("vellmark: headless, scene %s: %zu objects, %d frames (%.1f s)\n", options.scene.c_str(),
              world.liveObjectCount(), frames, engine::Time::time());
  return 0;
}

}  // namespace

int RunScene(const Options& options) {
  if (!options.dataDir.empty()) {
    engine::Application::SetPersistentDataPath(options.dataDir);
    // Checked before a world exists, and only for a folder given in the options.
    if (std::string problem = engine::Application::CheckPersistentDataPath(); !problem.empty()) {
      std::fprintf(stderr, "vellmark: %s\n", problem.c_str());
      return 1;
    }
  }
  // An empty status means no window run took place, so control falls through to the headless run.
  if (!options.headless)
    if (std::optional<int> status = RunWindowed(options)) return *status;
  return RunHeadless(options);
}

}  // namespace app
