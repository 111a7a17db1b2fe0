#include "app/GameRun.h"

#include <algorithm>
#include <cstdio>
#include <limits>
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
#include "game/core/SaveSystem.h"
#include "platform/DesktopApp.h"

namespace app {
namespace {

// Headless runs play this many levels unless told otherwise.
constexpr int kDefaultBotLevels = 3;
// A bot run gives up after three minutes of frames per level asked for, in case it is stuck; a
// level takes it at most a minute and a half of game time.
constexpr int kFramesPerBotLevel = 3 * 60 * 60;
constexpr engine::Vector2 kHeadlessScreen = {1080, 1920};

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

/// Watches the run at the end of every frame: prints the bot's results as they come, and closes
/// the window once the game scene has failed to load or, when asked, once the bot is done.
class RunWatch final : public engine::WorldSystem {
 public:
  explicit RunWatch(engine::World&) {}
  const Bot* bot = nullptr;
  platform::DesktopApp* window = nullptr;
  bool closeWhenBotDone = false;

  static bool sceneFailed() { return !LastSceneLoadError().empty(); }
  void EndFrame() override {
    if (bot)
      for (; printed_ < bot->lines.size(); ++printed_) std::printf("  %s\n", bot->lines[printed_].c_str());
    if (window && (sceneFailed() || (closeWhenBotDone && bot && bot->done()))) window->Close();
  }

 private:
  std::size_t printed_ = 0;
};

/// 1, with the reason, when the game scene did not load; the run has shown nothing playable.
int SceneStatus() {
  if (!RunWatch::sceneFailed()) return 0;
  std::fprintf(stderr, "vellmark: the game scene could not be loaded: %s\n", LastSceneLoadError().c_str());
  return 1;
}

void PrintSummary(int frames) {
  GameManager* game = GameManager::Instance.get();
  Player* player = game ? game->player.get() : nullptr;
  SaveSystem::Flush();  // "saved" only once the disk has answered
  const std::string where = SaveSystem::FailedSaves() == 0 ? "saved in " : "not saved in ";
  std::printf("vellmark: %d frames (%.1f s of game time); profile: level %d, %d coins, %d fails in a row; %s%s\n",
              frames, engine::Time::time(), player ? player->level : 0, player ? player->coins : 0,
              player ? player->failCounter : 0, where.c_str(), engine::Application::persistentDataPath().c_str());
}

int PlayHeadless(engine::World& world, Bot& bot, int levels, const Options& options) {
  const long long cap = static_cast<long long>(levels) * kFramesPerBotLevel;
  const long long limit = options.frames ? *options.frames : cap;
  std::printf("vellmark: headless, the bot plays %d level(s)\n", levels);
  long long frame = 0;
  for (; frame < limit && !bot.done() && !RunWatch::sceneFailed(); ++frame) world.Tick(1.0f / 60.0f);
  if (int status = SceneStatus(); status != 0) return status;
  PrintSummary(static_cast<int>(std::min<long long>(frame, std::numeric_limits<int>::max())));
  if (bot.done()) return 0;
  const std::string played = std::to_string(bot.results().size()) + " of " + std::to_string(levels) + " levels played";
  if (options.frames) {
    std::printf("vellmark: stopped after --frames %d with %s\n", *options.frames, played.c_str());
    return 0;
  }
  std::fprintf(stderr, "vellmark: stopped at the limit of %lld frames (three minutes per level) with %s\n", cap,
               played.c_str());
  return 1;
}

/// Every recorded frame with its recorded length, so the run repeats the recorded one.
int ReplayHeadless(engine::World& world, engine::InputReplay& replay, const Options& options) {
  std::printf("vellmark: headless, replaying %s\n", options.replay.c_str());
  while (!replay.finished() && (!options.frames || replay.framesPlayed() < *options.frames) &&
         !RunWatch::sceneFailed())
    world.Tick(replay.nextFrameLength());
  if (int status = SceneStatus(); status != 0) return status;
  PrintSummary(replay.framesPlayed());
  return replay.error().empty() ? 0 : 1;
}

}  // namespace

int RunGame(const Options& options) {
  if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
  // The run would play on and lose every save.
  if (std::string problem = engine::Application::CheckPersistentDataPath(); !problem.empty()) {
    std::fprintf(stderr, "vellmark: %s; choose another with --data-dir\n", problem.c_str());
    return 1;
  }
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
      platform::WindowSettings settings;
      settings.width = options.windowWidth;
      settings.height = options.windowHeight;
      window = platform::DesktopApp::Open(world, settings, why);
      if (!window && !options.screenshot.empty()) {
        std::fprintf(stderr, "vellmark: --screenshot needs a window: %s\n", why.c_str());
        return 1;
      }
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
      bot->Play(options.autoplay.value_or(kDefaultBotLevels), window ? engine::Vector2(static_cast<float>(window->width()), static_cast<float>(window->height())) : kHeadlessScreen,
                options.botLosesEvery.value_or(0));
      input.SetSource(&bot->input());
    }
    RunWatch& watch = world.System<RunWatch>();
    watch.bot = bot;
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
      // A bot run without a frame count ends with its last level, as a headless one does.
      watch.window = window.get();
      watch.closeWhenBotDone = !frames;
      status = window->Run(frames, options.screenshot);
      watch.window = nullptr;
      pacing.window = nullptr;
      pacing.replay = nullptr;
      if (int failed = SceneStatus(); failed != 0) status = failed;
    } else if (replay) {
      status = ReplayHeadless(world, *replay, options);
    } else {
      status = PlayHeadless(world, *bot, options.autoplay.value_or(kDefaultBotLevels), options);
    }
    if (recorder) {
      recorder->Finish();
      std::printf("vellmark: recorded %d frames of input to %s\n", recorder->framesWritten(), options.record.c_str());
    }
    input.SetSource(nullptr);  // the sources above go before the world
  }
  // The last level's save may still be on its way; its failure belongs in this run's output.
  SaveSystem::Flush();
  if (const int failed = SaveSystem::FailedSaves(); failed > 0 && status == 0) {
    std::fprintf(stderr, "vellmark: %d save(s) of the profile failed; %s keeps the last one that reached the disk\n",
                 failed, SaveSystem::SavePath().c_str());
    status = 1;
  }
  return status;
}

}  // namespace app
