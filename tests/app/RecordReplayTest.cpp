// The whole game is a function of its input: a bot's run recorded with uneven frame lengths and
// replayed from the recording ends in the same state, object by object, with the same profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/GameSetup.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SaveSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldState.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int frames = 0;
  int level = 0, coins = 0, failCounter = 0;
  std::vector<std::string> state;  // one line per live object, exact float bits, bodies included
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordAndReplay : public ::testing::Test {
 protected:
  TempFolder folder;
  fs::path root = folder.path();
  std::string recording = (root / "run.input").string();
  engine::ScopedPersistentDataPath restoreDataPath{root.string()};

  /// Boots the game as the program does, in a fresh data folder, and lets `drive` play it.
  Outcome Play(const std::string& folder, const std::function<int(engine::World&)>& drive) {
    engine::ScopedPersistentDataPath data((root / folder).string());
    Outcome outcome;
    engine::World world;
    engine::Random::InitState(1);
    app::RegisterAllTypes();
    app::RegisterPrimitiveMeshes();
    EXPECT_TRUE(app::InstallAssets(world));
    EXPECT_NE(engine::SceneManager::LoadScene(0), nullptr);
    outcome.frames = drive(world);
    world.System<engine::InputSystem>().SetSource(nullptr);
    outcome.state = engine::testing::WorldStateLines(world);
    if (GameManager* game = GameManager::Instance.get(); game && game->player) {
      outcome.level = game->player->level;
      outcome.coins = game->player->coins;
      outcome.failCounter = game->player->failCounter;
    }
    return outcome;
  }

  static app::Options Headless(const std::string& dataDir) {
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    return options;
  }
};

TEST_F(RecordAndReplay, AReplayedBotRunEndsInTheSameStateAndProfile) {
  // Uneven frames, as a window gives them: the replay must tick with these, not its own.
  const float lengths[] = {1.0f / 60.0f, 1.0f / 40.0f, 1.0f / 90.0f, 1.0f / 60.0f, 0.05f};
  Outcome recorded = Play("recorded", [&](engine::World& world) {
    app::Bot& bot = world.System<app::Bot>();
    bot.Play(3, {1080, 1920}, 3);
    engine::InputRecorder recorder(recording, bot.input(), world.clock());
    world.System<engine::InputSystem>().SetSource(&recorder);
    int frames = 0;
    for (; !bot.done() && frames < 20000; ++frames) world.Tick(lengths[frames % std::size(lengths)]);
    EXPECT_TRUE(bot.done());
    return frames;
  });
  Outcome replayed = Play("replayed", [&](engine::World& world) {
    engine::InputReplay replay(recording);
    world.System<engine::InputSystem>().SetSource(&replay);
    while (!replay.finished()) world.Tick(replay.nextFrameLength());
    EXPECT_EQ(replay.error(), "");
    return replay.framesPlayed();
  });

  // Three levels, the third lost on purpose: both ways out of a level were taken.
  EXPECT_EQ(recorded.level, 3);
  EXPECT_EQ(recorded.failCounter, 1);
  EXPECT_EQ(replayed.frames, recorded.frames);
  EXPECT_EQ(replayed.level, recorded.level);
  EXPECT_EQ(replayed.coins, recorded.coins);
  EXPECT_EQ(replayed.failCounter, recorded.failCounter);
  ASSERT_EQ(replayed.state.size(), recorded.state.size());
  for (std::size_t i = 0; i < recorded.state.size(); ++i)
    ASSERT_EQ(replayed.state[i], recorded.state[i]) << "first difference, line " << i;
  EXPECT_EQ(FileText(root / "replayed" / "Vellmark.save"), FileText(root / "recorded" / "Vellmark.save"));
}

TEST_F(RecordAndReplay, TheProgramReplaysItsOwnHeadlessRecordingToTheSameSave) {
  app::Options record = Headless((root / "recorded").string());
  record.autoplay = 3;
  record.botLosesEvery = 3;
  record.record = recording;
  ASSERT_EQ(app::RunGame(record), 0);

  app::Options replay = Headless((root / "replayed").string());
  replay.replay = recording;
  ASSERT_EQ(app::RunGame(replay), 0);

  const std::string saved = FileText(root / "recorded" / "Vellmark.save");
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(FileText(root / "replayed" / "Vellmark.save"), saved);
  engine::ScopedPersistentDataPath data((root / "replayed").string());
  std::optional<PlayerData> profile = SaveSystem::LoadPlayer();
  ASSERT_TRUE(profile.has_value());
  EXPECT_EQ(profile->level, 3);
  EXPECT_EQ(profile->failCounter, 1);
}

TEST_F(RecordAndReplay, TheProgramStopsADamagedReplayCleanlyWithStatus1) {
  app::Options record = Headless((root / "recorded").string());
  record.autoplay = 1;
  record.frames = 30;
  record.record = recording;
  ASSERT_EQ(app::RunGame(record), 0);
  std::ofstream(recording, std::ios::app) << "dt=0.016666668 screen=1080x1920 mouse=5\n";

  app::Options replay = Headless((root / "replayed").string());
  replay.replay = recording;
  EXPECT_EQ(app::RunGame(replay), 1);
  replay.replay = (root / "no-such.input").string();
  EXPECT_EQ(app::RunGame(replay), 1);
}

}  // namespace
