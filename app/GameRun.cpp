#include "app/GameRun.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/Haptics.h"
#include "engine/services/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "platform/DesktopApp.h"

namespace app {
namespace {

// Headless runs play this many levels unless told otherwise.
constexpr int kDefaultBotLevels = 3;
// A headless run gives up after this many frames even when the bot is not done.
constexpr int kHeadlessFrameLimit = 60 * 60 * 10;
constexpr engine::Vector2 kHeadlessScreen = {1080, 1920};
constexpr engine::Vector2 kWindowScreen = {540, 960};

bool LoadBootScene() {
  if (engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single) && LastSceneLoadError().empty()) return true;
  std::fprintf(stderr, "vellmark: the boot scene could not be loaded: %s\n", LastSceneLoadError().c_str());
  return false;
}

int PlayHeadless(engine::World& world, const Options& options) {
  Bot& bot = world.System<Bot>();
  bot.Play(options.autoplay.value_or(kDefaultBotLevels), kHeadlessScreen);
  world.System<engine::InputSystem>().SetSource(&bot.input());
  const int limit = options.frames.value_or(kHeadlessFrameLimit);
  std::printf("vellmark: headless, the bot plays %d level(s)\n", options.autoplay.value_or(kDefaultBotLevels));
  std::size_t printed = 0;
  int frame = 0;
  for (; frame < limit && !bot.done(); ++frame) {
    world.Tick(1.0f / 60.0f);
    for (; printed < bot.lines.size(); ++printed) std::printf("  %s\n", bot.lines[printed].c_str());
  }
  GameManager* game = GameManager::Instance.get();
  Player* player = game ? game->player.get() : nullptr;
  std::printf("vellmark: %d frames (%.1f s of game time); profile: level %d, %d coins, %d fails in a row; saved in %s\n",
              frame, engine::Time::time(), player ? player->level : 0, player ? player->coins : 0,
              player ? player->failCounter : 0, engine::Application::persistentDataPath().c_str());
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  int status = 0;
  {
    engine::World world;
    engine::Random::InitState(options.seed.value_or(1));
    world.System<engine::HapticsSystem>().verbose = options.verbose;
    RegisterAllTypes();
    RegisterPrimitiveMeshes();
    if (!InstallAssets(world)) return 1;

    std::unique_ptr<platform::DesktopApp> window;
    if (!options.headless) {
      std::string why;
      window = platform::DesktopApp::Open(world, {}, why);
      if (!window) std::printf("vellmark: %s; running headless\n", why.c_str());
    }
    if (!LoadBootScene()) return 1;
    if (window) {
      std::optional<int> frames = options.frames;
      if (options.autoplay) {
        Bot& bot = world.System<Bot>();
        bot.Play(*options.autoplay, kWindowScreen);
        world.System<engine::InputSystem>().SetSource(&bot.input());
      }
      if (!options.screenshot.empty()) {
        if (!frames) frames = 60;
        // The same picture of frame N on any machine, whatever its speed.
        window->SetFixedFrameLength(1.0f / 60.0f);
      }
      status = window->Run(frames, options.screenshot);
    } else {
      status = PlayHeadless(world, options);
    }
  }
  return status;
}

}  // namespace app
