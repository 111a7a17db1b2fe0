// The autoplay bot against the real game scene: it counts every level it plays, whatever number
// the profile gives it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "engine/services/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/NrbfProfileFormat.h"
#include "game/core/Player.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(Bot, ALevelNumberedZeroIsReportedAndEndsAOneLevelRun) {
  TempFolder temp;
  const fs::path folder = temp.path();
  engine::ScopedPersistentDataPath data(folder.string());
  PlayerData profile(nullptr);
  profile.level = 0;
  const std::vector<std::uint8_t> bytes = EncodeProfile(profile);
  ASSERT_TRUE(engine::WriteFileAtomically((folder / "Vellmark.save").string(),
                                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  {
    engine::World world;
    app::RegisterAllTypes();
    app::RegisterPrimitiveMeshes();
    ASSERT_TRUE(app::InstallAssets(world));
    app::Bot& bot = world.System<app::Bot>();
    bot.Play(1, {1080, 1920});
    world.System<engine::InputSystem>().SetSource(&bot.input());
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);

    for (int frame = 0; frame < 60 * 60 && !bot.done(); ++frame) world.Tick(1.0f / 60.0f);
    world.Run(600, 1.0f / 60.0f);  // a bot that missed the result would go on to play another level

    ASSERT_EQ(bot.results().size(), 1u);
    EXPECT_EQ(bot.results()[0].level, 0);
    // No level has that number, so there is no track under the rider: it falls and the bot gives up.
    EXPECT_FALSE(bot.results()[0].won);
    ASSERT_EQ(bot.lines.size(), 1u);
    EXPECT_EQ(bot.lines[0].rfind("level 0: lost, ", 0), 0u) << bot.lines[0];
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(GameManager::Instance->player->failCounter, 1) << "one level played";
    world.System<engine::InputSystem>().SetSource(nullptr);
  }
  fs::remove_all(folder);
}

}  // namespace
