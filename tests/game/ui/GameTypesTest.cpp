// The registrations of the core and screen folders, exercised the way the scene files use them:
// every field by name, references by path, level records naming templates, and button bindings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/LevelPrefabs.h"
#include "game/ui/ConfigButton.h"
#include "game/ui/Configbtn.h"
#include "game/ui/GameUiTypes.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

// References are paths from the scene root, with a component type after a colon:
// "/Settings/Vibration" is a child object, "/Caption:Text" the Text on Caption. A path may name an
// object written further on, as the buttons of Settings name the child declared after them.
// "LevelOne" is a level record, read from the data/LevelOne.json that SetUp writes.
constexpr const char* kScene = R"({"objects": [
  {"name": "Profile", "components": [{"type": "Player", "level": 3, "coins": 5}]},
  {"name": "Levels"},
  {"name": "Catalogue", "components": [{"type": "LevelPrefabs", "levelPrefabs": ["LevelOne"],
    "tutorialPrefabs": [], "player": "/Profile", "lvlParent": "/Levels"}]},
  {"name": "Settings", "components": [{"type": "ConfigButton", "buttons": ["/Settings/Vibration"]}],
   "children": [{"name": "Vibration", "components": [{"type": "Configbtn", "approachSpeed": 0.25}]}]},
  {"name": "Caption", "components": [{"type": "Text"}]},
  {"name": "Coin", "active": false},
  {"name": "Game", "components": [{"type": "GameManager", "player": "/Profile", "levelText": "/Caption:Text",
    "configBtn": "/Settings:ConfigButton", "coinImages": ["/Coin"]}]},
  {"name": "Next", "components": [{"type": "Button", "onClick": [{"target": "/Game:GameManager", "operation": "NextLevel"}]}]}
]})";

// Registers the types the scene text names and makes the test's own folder the asset root, so
// records and templates come from files the tests write themselves.
class GameTypesTest : public GameSceneTest {
 protected:
  // Read while the fixture is constructed, before SetUp changes the root. The database is shared
  // through Get(), so without this value TearDown could not undo the change for later tests.
  std::string previousRoot = engine::AssetDatabase::Get().root();

  // Runs before any scene is loaded, since the loader finds component types by their registered
  // names.
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    RegisterCoreTypes();
    RegisterGameUiTypes();
    engine::AssetDatabase::Get().SetRoot(folder.path());
    Write("templates/Layout.json", R"({"name": "Layout"})");
    // fogStartDistance is left out, so the first test can see its default of 200 beside the 500
    // set here.
    Write("data/LevelOne.json",
          R"({"levelPrefab": "template:Layout", "fog": true, "fogColor": "#336699", "fogEndDistance": 500})");
  }
  void TearDown() override { engine::AssetDatabase::Get().SetRoot(previousRoot); }

  // An ofstream does not create folders, so they are made first. The stream is a temporary that
  // closes at the end of its statement, so the text is written out before a load reads it.
  void Write(const std::string& relativePath, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(folder.path()) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
};

TEST_F(GameTypesTest, ASceneFileSetsEveryKindOfField) {
  engine::Scene& scene = world->CreateScene("game", 1);
  const engine::SceneLoadResult result = engine::SceneFile::LoadText(kScene, "game.json", *world, scene);
  ASSERT_TRUE(result) << result.error;
  Tick();

  GameManager* loaded = GameManager::Instance.get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->player->level, 1) << "the profile comes from the (new) save file, not the scene";
  EXPECT_EQ(loaded->levelText->text, "Level 1");
  EXPECT_EQ(loaded->coinImages.size(), 1u);
  // The cast gives null for any other component type, so the check below also proves that the path
  // picked the ConfigButton.
  auto* settings = dynamic_cast<ConfigButton*>(loaded->configBtn.get());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->buttons[0]->GetComponent<Configbtn>()->approachSpeed, 0.25f);

  LevelPrefabs* catalogue = LevelPrefabs::Instance.get();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_EQ(catalogue->levelPrefabs.size(), 1u);
  const ScriptableLevelPrefabs& record = *catalogue->levelPrefabs[0];
  EXPECT_TRUE(record.fog);
  EXPECT_EQ(record.fogStartDistance, 200) << "unset fields keep their defaults";
  EXPECT_EQ(record.fogEndDistance, 500);
  // The reference is tested apart from its Load(): it can be set while the template behind it
  // cannot be read, as the next test shows.
  ASSERT_TRUE(record.levelPrefab);
  ASSERT_NE(record.levelPrefab.Load(), nullptr);
  EXPECT_EQ(record.levelPrefab.Load()->name, "Layout");
  engine::Transform* levels = engine::GameObject::Find("Levels")->transform();
  ASSERT_EQ(levels->childCount(), 1) << "the first main menu spawned the layout";
  EXPECT_EQ(levels->GetChild(0)->gameObject()->name, "Layout(Clone)");

  // The press goes through the onClick entry in the scene text, so it covers both the target path
  // and the operation name.
  engine::GameObject::Find("Next")->GetComponent<engine::Button>()->Press();
  Tick();
  EXPECT_EQ(levels->childCount(), 1) << "NextLevel prepared twice and one layout is left";
}

// The broken template must not stop the scene load; it is reported when its level is prepared, and
// the good level can still be prepared afterwards.
TEST_F(GameTypesTest, ALevelWhoseLayoutFailsToReadLeavesTheGameLoadedAndSaysWhyWhenItIsPrepared) {
  Write("templates/Cracked.json", R"({"name": "Cracked", "components": [{"type": "Nonsense"}]})");
  Write("data/LevelCracked.json", R"({"levelPrefab": "template:Cracked"})");
  std::string text = kScene;
  const std::string catalogue = R"("levelPrefabs": ["LevelOne"])";
  // The searched text must match kScene exactly: if it is missing, find returns npos and replace
  // throws std::out_of_range.
  text.replace(text.find(catalogue), catalogue.size(), R"("levelPrefabs": ["LevelOne", "LevelCracked"])");
  engine::Scene& scene = world->CreateScene("game", 1);
  // Starts capturing before the load, so the check for an empty log covers the load as well as the
  // first frame.
  engine::LogCapture log;
  const engine::SceneLoadResult result = engine::SceneFile::LoadText(text, "game.json", *world, scene);
  ASSERT_TRUE(result) << "only the level being prepared reads its templates: " << result.error;
  Tick();
  engine::Transform* levels = engine::GameObject::Find("Levels")->transform();
  ASSERT_EQ(levels->childCount(), 1);
  EXPECT_TRUE(log.lines().empty());

  // Sets the level on the profile and raises the event directly, without playing a level. Levels
  // count from 1 in the catalogue: 1 prepares LevelOne, 2 prepares LevelCracked.
  const auto prepare = [&](int level) {
    GameManager::Instance->player->level = level;
    GameManager::OnPrepareLevel.Raise();
    Tick();
  };
  prepare(2);
  // The message leads from the record's file and field through the template to the object and the
  // unknown type, and it must appear exactly once.
  EXPECT_EQ(log.Count("data/LevelCracked.json: ScriptableLevelPrefabs.levelPrefab: in template \"Cracked\": "
                      "templates/Cracked.json: /Cracked: unknown component type \"Nonsense\""),
            1);
  EXPECT_EQ(levels->childCount(), 0) << "the first level's layout went and the second has none to spawn";
  prepare(1);
  ASSERT_EQ(levels->childCount(), 1) << "the other levels play on";
  EXPECT_EQ(levels->GetChild(0)->gameObject()->name, "Layout(Clone)");
}

// Scene files bind buttons by operation name, so a renamed or dropped registration shows up here
// rather than as a button that cannot be bound.
TEST_F(GameTypesTest, EveryButtonBindingIsRegistered) {
  const std::pair<const char*, std::vector<const char*>> bindings[] = {
      {"GameManager",
       {"StartGame", "NextLevel", "SkipLevel", "PlayAgain", "DEBUGlevel", "LevelFailed", "OnNoVibration",
        "ChangeSound", "Prepare"}},
      {"ConfigButton", {"ToggleConfig", "OpenConfig", "CloseConfig"}},
      {"SoundButton", {"ToggleButton"}},
  };
  for (const auto& [type, operations] : bindings) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
    // An assertion, because info is dereferenced next; the operations use EXPECT, so one run lists
    // every missing name of a type.
    ASSERT_NE(info, nullptr) << type;
    for (const char* operation : operations) EXPECT_NE(info->FindOperation(operation), nullptr) << type << "." << operation;
  }
  // For these types only the registration itself is checked, not their operations.
  for (const char* type : {"Player", "LevelPrefabs", "Configbtn", "TapToPlay", "UpdateProgressBar", "LevelWinPage",
                           "Video", "SceneLoader", "Tutorial"})
    EXPECT_NE(engine::TypeRegistry::Get().Find(type), nullptr) << type;
}

}  // namespace
}  // namespace game_testing
