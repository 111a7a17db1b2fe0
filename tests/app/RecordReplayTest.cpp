// The whole game is a function of its input: a bot's run recorded with uneven frame lengths and
// replayed from the recording ends in the same state, object by object, with the same profile,
// and passes through the same states on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"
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
#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldState.h"

namespace {

namespace fs = std::filesystem;

// The state is compared every this many frames on the way, and at the end.
constexpr int kCheckpointFrames = 240;
// Uneven frames, as a window gives them: the replay must tick with these, not its own.
constexpr float kFrameLengths[] = {1.0f / 60.0f, 1.0f / 40.0f, 1.0f / 90.0f, 1.0f / 60.0f, 0.05f};

struct Outcome {
  int frames = 0;
  int level = 0, coins = 0, failCounter = 0;
  std::vector<std::string> state;  // one line per live object, exact float bits, bodies included, and the profile
  std::vector<std::vector<std::string>> checkpoints;  // the state every kCheckpointFrames frames
};

/// Ticks `world` one frame, keeping its state whenever a checkpoint is due.
void Tick(engine::World& world, float length, Outcome& outcome) {
  world.Tick(length);
  if (world.clock().frameCount % kCheckpointFrames == 0)
    outcome.checkpoints.push_back(game_testing::GameStateLines(world));
}

/// The same state hash at every checkpoint and at the end; a difference names its first line.
void ExpectSameStates(const Outcome& recorded, const Outcome& replayed) {
  std::vector<std::vector<std::string>> expected = recorded.checkpoints, actual = replayed.checkpoints;
  expected.push_back(recorded.state);
  actual.push_back(replayed.state);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (engine::testing::StateHash(actual[i]) == engine::testing::StateHash(expected[i])) continue;
    std::size_t line = 0;
    while (line < expected[i].size() && line < actual[i].size() && expected[i][line] == actual[i][line]) ++line;
    ADD_FAILURE() << (i + 1 == expected.size() ? std::string("at the end") : "at checkpoint " + std::to_string(i))
                  << ", first difference at line " << line << ":\n  recorded "
                  << (line < expected[i].size() ? expected[i][line] : "(none)") << "\n  replayed "
                  << (line < actual[i].size() ? actual[i][line] : "(none)");
    return;
  }
}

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

  /// Boots the game as the program does, in a data folder of its own that holds a profile at
  /// `level` (none at 0, a first start), and lets `drive` play it.
  Outcome Play(const std::string& folder, const std::function<int(engine::World&, Outcome&)>& drive, int level = 0) {
    const fs::path data = root / folder;
    fs::create_directories(data);
    if (level > 0) game_testing::WriteProfile(data.string(), level, true);
    engine::ScopedPersistentDataPath dataPath(data.string());
    Outcome outcome;
    std::unique_ptr<engine::World> world = game_testing::NewGameWorld();
    engine::Random::InitState(1);
    EXPECT_NE(engine::SceneManager::LoadScene(0), nullptr);
    outcome.frames = drive(*world, outcome);
    world->System<engine::InputSystem>().SetSource(nullptr);
    outcome.state = game_testing::GameStateLines(*world);
    if (GameManager* game = GameManager::Instance.get(); game && game->player) {
      outcome.level = game->player->level;
      outcome.coins = game->player->coins;
      outcome.failCounter = game->player->failCounter;
    }
    return outcome;
  }

  /// The bot's play of `levels` levels from a profile at `level`, recorded with uneven frames,
  /// giving up every `loseEvery`th try when that is above 0.
  Outcome RecordBot(int levels, int level = 0, int loseEvery = 0) {
    return Play("recorded", [&](engine::World& world, Outcome& outcome) {
      app::Bot& bot = world.System<app::Bot>();
      bot.Play(levels, {1080, 1920}, loseEvery);
      engine::InputRecorder recorder(recording, bot.input(), world.clock());
      world.System<engine::InputSystem>().SetSource(&recorder);
      int frames = 0;
      for (; !bot.done() && frames < 20000; ++frames) Tick(world, kFrameLengths[frames % std::size(kFrameLengths)], outcome);
      EXPECT_TRUE(bot.done());
      return frames;
    }, level);
  }

  /// The recording played back on a fresh game from a profile at `level`.
  Outcome Replay(int level = 0) {
    return Play("replayed", [&](engine::World& world, Outcome& outcome) {
      engine::InputReplay replay(recording);
      world.System<engine::InputSystem>().SetSource(&replay);
      while (!replay.finished()) Tick(world, replay.nextFrameLength(), outcome);
      EXPECT_EQ(replay.error(), "");
      return replay.framesPlayed();
    }, level);
  }

  static app::Options Headless(const std::string& dataDir) {
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    return options;
  }
};

TEST_F(RecordAndReplay, AReplayedBotRunEndsInTheSameStateAndProfile) {
  Outcome recorded = RecordBot(3, 0, 3);
  Outcome replayed = Replay();

  // Three levels, the third lost on purpose: both ways out of a level were taken.
  EXPECT_EQ(recorded.level, 3);
  EXPECT_EQ(recorded.failCounter, 1);
  EXPECT_EQ(replayed.frames, recorded.frames);
  EXPECT_EQ(replayed.level, recorded.level);
  EXPECT_EQ(replayed.coins, recorded.coins);
  EXPECT_EQ(replayed.failCounter, recorded.failCounter);
  ExpectSameStates(recorded, replayed);
  EXPECT_EQ(FileText(root / "replayed" / "Vellmark.save"), FileText(root / "recorded" / "Vellmark.save"));
}

// One whole level each: the first lesson from a new phone's start, and a regular level with its
// movers, gates and ending, compared on the way as well as at the end.
struct WholeLevel {
  const char* name;
  int profileLevel;  // 0: a first start
};
void PrintTo(const WholeLevel& level, std::ostream* out) { *out << level.name; }

class ReplayOfAWholeLevel : public RecordAndReplay, public ::testing::WithParamInterface<WholeLevel> {};

TEST_P(ReplayOfAWholeLevel, PassesTheSameStatesAndEndsInTheSameOne) {
  const int level = GetParam().profileLevel;
  Outcome recorded = RecordBot(1, level);
  Outcome replayed = Replay(level);

  EXPECT_EQ(recorded.level, std::max(level, 1) + 1) << "the bot finished the level and moved on";
  EXPECT_GE(recorded.checkpoints.size(), 3u) << "a whole level has states on the way to compare";
  EXPECT_EQ(replayed.frames, recorded.frames);
  ExpectSameStates(recorded, replayed);
  EXPECT_EQ(FileText(root / "replayed" / "Vellmark.save"), FileText(root / "recorded" / "Vellmark.save"));
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayOfAWholeLevel,
                         ::testing::Values(WholeLevel{"FirstLesson", 0}, WholeLevel{"RegularLevel", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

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
