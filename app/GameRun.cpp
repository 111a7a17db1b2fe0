#include "app/GameRun.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/Haptics.h"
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

/// Gives the window each recorded frame length before the frame it belongs to, so a windowed
/// replay keeps the recorded timing; once the recording is over the window measures again.
class ReplayPacing final : public engine::WorldSystem {
 public:
  explicit ReplayPacing(engine::World&) {}
  platform::DesktopApp* window = nullptr;
  const engine::InputReplay* replay = nullptr;
  void Apply() {
    if (window && replay) window->SetFixedFrameLength(replay->nextFrameLength());
  }
  void EndFrame() override { Apply(); }
};

void PrintSummary(int frames) {
  GameManager* game = GameManager::Instance.get();
  Player* player = game ? game->player.get() : nullptr;
  std::printf("vellmark: %d frames (%.1f s of game time); profile: level %d, %d coins, %d fails in a row; saved in %s\n",
              frames, engine::Time::time(), player ? player->level : 0, player ? player->coins : 0,
              player ? player->failCounter : 0, engine::Application::persistentDataPath().c_str());
}

int PlayHeadless(engine::World& world, Bot& bot, const Options& options) {
  const int limit = options.frames.value_or(kHeadlessFrameLimit);
  std::printf("vellmark: headless, the bot plays %d level(s)\n", options.autoplay.value_or(kDefaultBotLevels));
  std::size_t printed = 0;
  int frame = 0;
  for (; frame < limit && !bot.done(); ++frame) {
    world.Tick(1.0f / 60.0f);
    for (; printed < bot.lines.size(); ++printed) std::printf("  %s\n", bot.lines[printed].c_str());
  }
  PrintSummary(frame);
  return 0;
}

/// Every recorded frame with its recorded length, so the run repeats the recorded one.
int ReplayHeadless(engine::World& world, engine::InputReplay& replay, const Options& options) {
  std::printf("vellmark: headless, replaying %s\n", options.replay.c_str());
  while (!replay.finished() && (!options.frames || replay.framesPlayed() < *options.frames))
    world.Tick(replay.nextFrameLength());
  PrintSummary(replay.framesPlayed());
  return replay.error().empty() ? 0 : 1;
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

    // The input: the window's or the bot's, replaced by a replay, or recorded on its way in.
    engine::InputSystem& input = world.System<engine::InputSystem>();
    std::unique_ptr<engine::InputReplay> replay;
    Bot* bot = nullptr;
    if (!options.replay.empty()) {
      replay = std::make_unique<engine::InputReplay>(options.replay);
      if (!replay->error().empty()) return 1;  // reported by the replay
      input.SetSource(replay.get());
    } else if (!window || options.autoplay) {
      bot = &world.System<Bot>();
      bot->Play(options.autoplay.value_or(kDefaultBotLevels), window ? kWindowScreen : kHeadlessScreen);
      input.SetSource(&bot->input());
    }
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!options.record.empty()) {
      recorder = std::make_unique<engine::InputRecorder>(options.record, *input.source(), world.clock());
      if (!recorder->error().empty()) return 1;  // reported by the recorder
      input.SetSource(recorder.get());
    }

    if (window) {
      std::optional<int> frames = options.frames;
      if (!options.screenshot.empty()) {
        if (!frames) frames = 60;
        // The same picture of frame N on any machine, whatever its speed.
        window->SetFixedFrameLength(1.0f / 60.0f);
      }
      ReplayPacing& pacing = world.System<ReplayPacing>();
      pacing.window = window.get();
      pacing.replay = replay.get();
      pacing.Apply();
      status = window->Run(frames, options.screenshot);
      pacing.window = nullptr;
      pacing.replay = nullptr;
    } else if (replay) {
      status = ReplayHeadless(world, *replay, options);
    } else {
      status = PlayHeadless(world, *bot, options);
    }
    if (recorder) {
      recorder->Finish();
      std::printf("vellmark: recorded %d frames of input to %s\n", recorder->framesWritten(), options.record.c_str());
    }
    input.SetSource(nullptr);  // the sources above go before the world
  }
  return status;
}

}  // namespace app
