/*
 * Drives the game controller through menu, play, win and fail, and checks the screens, profile,
 * events, coins, haptics and analytics that result. The base fixture supplies the scene, and the
 * helpers here read the outcome back as a string of visible names, parsed analytics lines, the
 * profile loaded from disk, or a haptics count. Tests that need a stored profile save it before
 * the scene is built, because the controller loads it on creation. The prepare, bonus and
 * analytics cases restart the scene each time, so nothing carries over between them.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "game/core/CoreTypes.h"
#include "game/core/SaveSystem.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

class GameManagerTest : public GameSceneTest {
 protected:
  /// The names of the screens and buttons that are visible, in a fixed order.
  std::string Visible() const {
    std::string names;
    // The order of this list is the order of names in the expected strings, such as "Progress
    // GameOver Skip", so changing it breaks those comparisons.
    for (engine::GameObject* o : {mainMenu, progress, winScreen, failScreen, tapToPlay, skipButton})
      if (o->activeSelf()) names += (names.empty() ? "" : " ") + o->name;
    return names;
  }

  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    // The file is read afresh on each call, so a test can count lines in the middle of a step.
    // Each line holds one JSON value, and a malformed line makes the parser throw, which fails the
    // test.
    const std::vector<std::uint8_t> bytes = ReadBytes(folder.File(engine::AnalyticsSystem::kFileName));
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  PlayerData Saved() const {
    std::optional<PlayerData> saved = SaveSystem::LoadPlayer();
    // A fatal assertion cannot be used in a function that returns a value, so a missing save is
    // recorded as a failure and a default profile keeps the caller from reading an empty optional.
    EXPECT_TRUE(saved.has_value());
    return saved.value_or(PlayerData(nullptr));
  }

  int Haptics(engine::HapticPreset preset) const { return world->System<engine::HapticsSystem>().PlayCount(preset); }
};

TEST_F(GameManagerTest, CreationLoadsTheProfileAndTheFirstControllerStays) {
  RegisterCoreTypes();
  Player* stored = engine::GameObject::Create("Stored")->AddComponent<Player>();
  stored->level = 4;
  stored->highscore = 77;
  stored->coins = 340;
  // Must come before BuildScene, since the controller reads the saved profile while it is being
  // created.
  SaveSystem::SavePlayer(*stored);
  BuildScene();

  EXPECT_EQ(GameManager::Instance.get(), game);
  EXPECT_EQ(player->level, 4);
  EXPECT_EQ(highscoreLabel->text, "77");
  EXPECT_EQ(coinsLabel->text, "340");
  EXPECT_FALSE(vibrationToggle->isOn());
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_TRUE(game->gameOver);
  EXPECT_EQ(game->gameObject()->scene(), &world->persistentScene()) << "survives scene loads";

  // Held as a Ref so that the check after the next frame can tell that the object is gone.
  engine::Ref<engine::GameObject> duplicate;
  Player* duplicateProfile = engine::GameObject::Create("OtherProfile")->AddComponent<Player>();
  {
    // The batch holds back the start-up of new components until the closing brace. Without it the
    // second controller would start before its profile is assigned on the next line.
    engine::World::Batch batch(*world);
    GameManager* second = engine::GameObject::Create("OtherGame")->AddComponent<GameManager>();
    second->player = duplicateProfile;
    duplicate = second->gameObject();
  }
  EXPECT_EQ(duplicateProfile->level, 4) << "a duplicate still loads its own profile";
  Tick();
  EXPECT_FALSE(duplicate) << "a duplicate removes its own object";
  EXPECT_EQ(GameManager::Instance.get(), game);
  EXPECT_EQ(highscoreLabel->text, "77") << "with score never fed, the stored high score stays";
}

TEST_F(GameManagerTest, SwitchingTheToggleOffAtCreationRunsNoBoundCall) {
  RegisterCoreTypes();
  // Bound the way a scene binds the switch; creation must leave vibration on.
  BuildScene([&] { vibrationToggle->onValueChanged.push_back({game, "OnNoVibration", {}}); });
  // The switch is inverted: off means that vibration is active.
  EXPECT_FALSE(vibrationToggle->isOn());
  EXPECT_TRUE(engine::Haptics::hapticsActive());
  vibrationToggle->SetIsOn(true);  // a press: vibration goes off
  EXPECT_FALSE(engine::Haptics::hapticsActive());
  vibrationToggle->SetIsOn(false);  // and on again, with a confirming buzz
  EXPECT_TRUE(engine::Haptics::hapticsActive());
  // Only switching vibration back on buzzes, so one buzz also shows that creation and switching
  // off stayed silent.
  EXPECT_EQ(Haptics(engine::HapticPreset::Success), 1);
}

// One action on the road from menu to next level, with the state expected right after it. The
// steps run on one controller and build on each other, so their order matters.
struct Step {
  std::string name;
  std::function<void(GameManager&)> action;
  std::string visible;
  bool gameOver;
  int failCounter;
  std::string caption;
};

TEST_F(GameManagerTest, ScreensFollowTheLevelRoadAndSkipShowsAfterTwoFails) {
  Begin();
  // The fail counter lives through retries and only the win clears it. Skip appears when the
  // counter reaches 2, then stays through the retry and the new start until the win brings the
  // counter back to 0.
  const std::vector<Step> road = {
      {"start", [](GameManager& g) { g.StartGame(); }, "Progress", false, 0, "Level 1"},
      {"first fail", [](GameManager& g) { g.LevelFinish(false); }, "Progress GameOver", true, 1, "Level 1"},
      {"retry", [](GameManager& g) { g.PlayAgain(); }, "MainMenu TapToPlay", true, 1, "Level 1"},
      {"start again", [](GameManager& g) { g.StartGame(); }, "Progress", false, 1, "Level 1"},
      {"second fail", [](GameManager& g) { g.LevelFinish(false); }, "Progress GameOver Skip", true, 2, "Level 1"},
      {"retry again", [](GameManager& g) { g.PlayAgain(); }, "MainMenu TapToPlay Skip", true, 2, "Level 1"},
      {"third start", [](GameManager& g) { g.StartGame(); }, "Progress Skip", false, 2, "Level 1"},
      {"win", [](GameManager& g) { g.LevelFinish(true); }, "LevelWin", true, 0, "Level 1"},
      {"next level", [](GameManager& g) { g.NextLevel(); }, "MainMenu TapToPlay", true, 0, "Level 2"},
  };
  EXPECT_EQ(Visible(), "MainMenu TapToPlay");
  EXPECT_EQ(levelLabel->text, "Level 1");
  EXPECT_EQ(panel->closes, 1);
  for (const Step& step : road) {
    SCOPED_TRACE(step.name);
    const int closesBefore = panel->closes;
    step.action(*game);
    EXPECT_EQ(Visible(), step.visible);
    EXPECT_EQ(game->gameOver, step.gameOver);
    EXPECT_EQ(player->failCounter, step.failCounter);
    EXPECT_EQ(levelLabel->text, step.caption);
    EXPECT_EQ(panel->closes, closesBefore + 1) << "every screen change closes the settings panel";
  }
}

// The setup brings the controller to the state in question, and only events raised by the action
// are counted.
struct PrepareCase {
  std::string name;
  std::function<void(GameManager&)> setup;
  std::function<void(GameManager&)> action;
  int raises;
};

TEST_F(GameManagerTest, PrepareLevelRaisesOncePerMenuVisitPlusOnceOnNextLevel) {
  // NextLevel and SkipLevel raise the event themselves and again through the main menu they open,
  // which makes 2. PlayAgain only opens the menu, which makes 1. Asking for the main menu while
  // already in it changes nothing, hence 0.
  const std::vector<PrepareCase> cases = {
      {"NextLevel after a win", [](GameManager& g) {
         g.StartGame();
         g.LevelFinish(true);
       },
       [](GameManager& g) { g.NextLevel(); }, 2},
      {"SkipLevel after a fail", [](GameManager& g) {
         g.StartGame();
         g.LevelFinish(false);
       },
       [](GameManager& g) { g.SkipLevel(); }, 2},
      {"PlayAgain after a fail", [](GameManager& g) {
         g.StartGame();
         g.LevelFinish(false);
       },
       [](GameManager& g) { g.PlayAgain(); }, 1},
      {"main menu entered a second time", [](GameManager&) {},
       [](GameManager& g) { g.SetPageState(PageState::MainMenu); }, 0},
      {"Prepare button", [](GameManager&) {}, [](GameManager& g) { g.Prepare(); }, 1},
  };
  for (const PrepareCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Begin();
    ASSERT_EQ(events->Count("OnPrepareLevel"), 1) << "the first main menu prepares the level";
    c.setup(*game);
    // Drops the events from creation and setup, which would otherwise add to the count.
    events->raised.clear();
    c.action(*game);
    EXPECT_EQ(events->Count("OnPrepareLevel"), c.raises);
  }
}

TEST_F(GameManagerTest, EventsAreRaisedAtTheirPlaceInEachStep) {
  Begin();
  std::vector<std::string> seen;
  // The snapshot is taken inside the event, so each string shows what was already done at that
  // moment. For example, OnLevelEnd sees one analytics line and OnLevelFail sees two, so the
  // finish is reported between them.
  events->onRaise = [&](const std::string& name) {
    std::ostringstream s;
    s << name << ": gameOver " << game->gameOver << ", level " << player->level << ", fails " << player->failCounter
      << ", coins " << coinsLabel->text << ", bonus " << bonusLabel->text << ", shown " << Visible()
      << ", analytics lines " << AnalyticsLines().size();
    seen.push_back(s.str());
  };
  game->StartGame();
  game->OnCoinCollect(2, false);
  game->LevelFinish(false);
  game->PlayAgain();
  game->StartGame();
  game->OnCoinCollect(2, false);
  // The bonus counts only coins from the current attempt: 2 x 3 = 6, although the label shows 4
  // with the coins kept from the failed attempt.
  game->SetMultiply(3);
  game->LevelFinish(true);
  game->NextLevel();

  EXPECT_EQ(seen, (std::vector<std::string>{
                      // Before the state becomes Play.
                      "OnNextLevel: gameOver 1, level 1, fails 0, coins 0, bonus , shown MainMenu TapToPlay, analytics lines 0",
                      // After the label, during play.
                      "OnCollectCoin: gameOver 0, level 1, fails 0, coins 2, bonus , shown Progress, analytics lines 1",
                      // Before the analytics call; before the fail is counted and shown.
                      "OnLevelEnd: gameOver 1, level 1, fails 0, coins 2, bonus , shown Progress, analytics lines 1",
                      "OnLevelFail: gameOver 1, level 1, fails 0, coins 2, bonus , shown Progress, analytics lines 2",
                      // After the main menu shows, before the tap area does.
                      "OnPrepareLevel: gameOver 1, level 1, fails 1, coins 2, bonus , shown MainMenu, analytics lines 2",
                      "OnNextLevel: gameOver 1, level 1, fails 1, coins 2, bonus , shown MainMenu TapToPlay, analytics lines 2",
                      "OnCollectCoin: gameOver 0, level 1, fails 1, coins 4, bonus , shown Progress, analytics lines 3",
                      "OnLevelEnd: gameOver 1, level 1, fails 1, coins 4, bonus , shown Progress, analytics lines 3",
                      // After the bonus and the new level number, before the win screen.
                      "OnLevelWin: gameOver 1, level 2, fails 0, coins 4, bonus 6, shown Progress, analytics lines 4",
                      // NextLevel first, then the main menu once more.
                      "OnPrepareLevel: gameOver 1, level 2, fails 0, coins 4, bonus 6, shown LevelWin, analytics lines 4",
                      "OnPrepareLevel: gameOver 1, level 2, fails 0, coins 4, bonus 6, shown MainMenu, analytics lines 4",
                  }));
}

// How a win is paid. Each image of the shower brings one coin when it arrives, and whatever the
// shower cannot carry is credited at once.
struct BonusCase {
  int collected;
  int multiplier;
  std::string bonus, total;
  int creditedAtOnce;
  int images;
};

TEST_F(GameManagerTest, WinPaysTheMultipliedBonusPartlyThroughTheCoinShower) {
  // The shower carries at most 50 coins. 12 x 10 = 120 splits into 70 at once and 50 images, and
  // the total shown is 120 + 12 = 132. 3 x 4 = 12 fits into the shower whole, so nothing is
  // credited at once. A multiplier of 0 pays no bonus and shows no images.
  for (const BonusCase& c : {BonusCase{12, 10, "120", "132", 70, 50}, BonusCase{3, 4, "12", "15", 0, 12},
                             BonusCase{5, 0, "0", "5", 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.collected << " coins x " << c.multiplier);
    Restart();
    Begin();
    // A starting balance sets the profile's coins apart from those collected in the level, so
    // mixing up the two would show.
    player->coins = 100;
    PlayLevel(c.collected);
    game->SetMultiply(c.multiplier);
    game->SetMultiply(c.multiplier - 1);  // a lower step never lowers it
    const int beforeEnd = player->coins;
    ASSERT_EQ(beforeEnd, 100 + c.collected);
    ASSERT_EQ(Haptics(engine::HapticPreset::RigidImpact), 0) << "no taps for coins during play";

    game->LevelFinish(true);
    EXPECT_EQ(bonusLabel->text, c.bonus);
    EXPECT_EQ(totalLabel->text, c.total);
    EXPECT_EQ(collectedLabel->text, std::to_string(c.collected));
    EXPECT_EQ(multiplierLabel->text, "x" + std::to_string(c.multiplier));
    EXPECT_EQ(player->coins, beforeEnd + c.creditedAtOnce);
    EXPECT_EQ(coinsLabel->text, std::to_string(beforeEnd + c.creditedAtOnce));
    EXPECT_EQ(Saved().coins, beforeEnd + c.creditedAtOnce);
    EXPECT_FALSE(nextButton->gameObject()->activeSelf());

    Tick(55);  // not yet a second
    EXPECT_EQ(ShownCoinImages(), 0);
    EXPECT_FALSE(nextButton->gameObject()->activeSelf());
    // 55 frames are about 0.92 s and these ten bring it to about 1.08 s, past the one-second wait
    // for the shower and the next button.
    Tick(10);
    EXPECT_EQ(ShownCoinImages(), c.images);
    EXPECT_TRUE(nextButton->gameObject()->activeSelf());
    Tick(2);  // the images arrive
    EXPECT_EQ(player->coins, beforeEnd + c.creditedAtOnce + c.images);
    EXPECT_EQ(Haptics(engine::HapticPreset::RigidImpact), c.images) << "every arriving coin taps";
    EXPECT_EQ(Saved().coins, beforeEnd + c.creditedAtOnce + c.images) << "the shower's last coin saves them all";
  }
}

TEST_F(GameManagerTest, OnlyTheFirstFinishOfALevelCounts) {
  Begin();
  game->LevelFinish(true);  // in the main menu: no level is being played
  EXPECT_EQ(player->level, 1);
  EXPECT_FALSE(player->tutorialPlayed);

  game->StartGame();
  game->LevelFinish(true);
  // The second finish has the opposite result, so if it counted it would show in the fail counter,
  // the screen and the events.
  game->LevelFinish(false);
  EXPECT_EQ(player->level, 2);
  EXPECT_EQ(player->failCounter, 0);
  EXPECT_TRUE(player->tutorialPlayed);
  EXPECT_EQ(Visible(), "LevelWin");
  EXPECT_EQ(events->Count("OnLevelEnd"), 1);
  EXPECT_EQ(events->Count("OnLevelWin"), 1);
  EXPECT_EQ(events->Count("OnLevelFail"), 0);
  // One line for the start and one for the finish; a finish counted twice would add a third.
  EXPECT_EQ(AnalyticsLines().size(), 2u);
  const PlayerData saved = Saved();
  EXPECT_EQ(saved.level, 2);
  EXPECT_TRUE(saved.tutorialPlayed);
}

TEST_F(GameManagerTest, CountersSavedAtTheirLargestValueStayThere) {
  // Adding one to this value would overflow a signed integer, which is undefined behaviour in C++,
  // so the counters have to stop here.
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  Player* stored = engine::GameObject::Create("Stored")->AddComponent<Player>();
  stored->level = kLargest;
  stored->failCounter = kLargest;
  SaveSystem::SavePlayer(*stored);
  Begin();

  game->StartGame();
  game->LevelFinish(false);
  EXPECT_EQ(player->failCounter, kLargest);
  // LevelFailed raises the counter by another route than LevelFinish, so its limit is checked
  // separately.
  game->LevelFailed();
  EXPECT_EQ(player->failCounter, kLargest);
  EXPECT_EQ(Saved().failCounter, kLargest);

  game->PlayAgain();
  game->StartGame();
  game->LevelFinish(true);
  EXPECT_EQ(player->level, kLargest);
  EXPECT_EQ(Saved().level, kLargest);
  // Both calls normally raise the level by one, and both must respect the same limit as a win.
  game->SkipLevel();
  game->DEBUGlevel();
  EXPECT_EQ(player->level, kLargest);
  EXPECT_EQ(levelLabel->text, "Level " + std::to_string(kLargest));
}

TEST_F(GameManagerTest, AFailedFirstLevelIsSavedAndCountsAsTheTutorialPlayed) {
  Begin();
  // Three coins are collected before the loss, to show that losing does not take them back.
  PlayLevel(3);
  game->LevelFinish(false);
  EXPECT_TRUE(player->tutorialPlayed);
  const PlayerData saved = Saved();
  EXPECT_EQ(saved.failCounter, 1);
  EXPECT_TRUE(saved.tutorialPlayed);
  EXPECT_EQ(saved.coins, 3) << "coins picked up in a lost level are kept";
  EXPECT_EQ(saved.level, 1);
}

TEST_F(GameManagerTest, ZeroCoinsShowAnImageButAreNoCollection) {
  Begin();
  PlayLevel();
  // Starting the level raised events of its own, and only those from the coin calls below matter.
  events->raised.clear();
  game->OnCoinCollect(0, false);
  game->OnCoinCollect(0, true);
  EXPECT_EQ(events->Count("OnCollectCoin"), 0) << "nothing was credited, so the counter must not pop";
  EXPECT_EQ(ShownCoinImages(), 1);
  EXPECT_EQ(coinsLabel->text, "0");
  game->OnCoinCollect(2, false);
  EXPECT_EQ(events->Count("OnCollectCoin"), 1);
}

TEST_F(GameManagerTest, EachShowerTakesTheNextImagesOfThePool) {
  Begin();
  // Each shower needs 3 x 4 = 12 images, so the first takes 0 to 11 and the second 12 to 23.
  // Starting over at image 0 would show the first twelve twice and leave the next twelve
  // untouched.
  for (int level = 0; level < 2; ++level) {
    PlayLevel(3);
    game->SetMultiply(4);  // twelve images per shower
    game->LevelFinish(true);
    // Long enough to get past the one-second wait, so the shower has taken its images before the
    // next level begins.
    Tick(70);
    game->NextLevel();
  }
  // Images still flying from the last shower must not be taken again by the next one.
  for (int i = 0; i < kCoinImages; ++i) EXPECT_EQ(coins[static_cast<std::size_t>(i)]->shown, i < 24 ? 1 : 0) << "image " << i;
}

TEST_F(GameManagerTest, AnalyticsReportsTheLevelJustPlayed) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    Restart();
    // Lines left by the previous case would add to the count of two expected below.
    std::remove(folder.File(engine::AnalyticsSystem::kFileName).c_str());
    Begin();
    // Set after the profile is loaded. A win raises the level to 6 during the finish, yet the
    // report must still name 5, the level that was played.
    player->level = 5;
    game->StartGame();
    game->LevelFinish(win);
    const std::vector<nlohmann::json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_started");
    EXPECT_EQ(lines[0]["level"], "5");
    EXPECT_EQ(lines[1]["event"], "level_finished");
    EXPECT_EQ(lines[1]["completed"], win);
    EXPECT_EQ(lines[1]["score"], 5.0);
    EXPECT_EQ(lines[1]["level"], "5");
  }
}

TEST_F(GameManagerTest, ProgressCountersOfTheButtonsAreNotSaved) {
  Begin();
  player->failCounter = 3;
  game->LevelFailed();
  EXPECT_EQ(player->failCounter, 4);
  game->SkipLevel();
  EXPECT_EQ(player->level, 2);
  // Skipping leaves the fail counter alone, which is why Skip is still visible in the menu.
  // DEBUGlevel below clears it.
  EXPECT_EQ(player->failCounter, 4);
  EXPECT_EQ(Visible(), "MainMenu TapToPlay Skip");
  game->DEBUGlevel();
  EXPECT_EQ(player->level, 3);
  EXPECT_EQ(player->failCounter, 0);
  EXPECT_EQ(levelLabel->text, "Level 3");
  // The level is 3 in memory but still 1 on disk, as these calls do not write the profile.
  EXPECT_EQ(Saved().level, 1);
}

TEST_F(GameManagerTest, VibrationAndSoundSwitchesFlip) {
  Begin();
  game->OnNoVibration();
  EXPECT_FALSE(engine::Haptics::hapticsActive());
  game->OnNoVibration();
  EXPECT_TRUE(engine::Haptics::hapticsActive());
  EXPECT_EQ(Haptics(engine::HapticPreset::Success), 1);

  // Sound is either fully on or off after the call. 0.5 still counts as on and goes to 0, while
  // 0.3 counts as off and goes to 1, so the cut-off lies between them.
  for (auto [before, after] : {std::pair{1.0f, 0.0f}, std::pair{0.5f, 0.0f}, std::pair{0.3f, 1.0f}}) {
    engine::AudioListener::SetVolume(before);
    game->ChangeSound();
    EXPECT_EQ(engine::AudioListener::volume(), after) << "from " << before;
  }
}

}  // namespace
}  // namespace game_testing
