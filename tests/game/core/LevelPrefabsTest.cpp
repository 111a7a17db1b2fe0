/*
 * Raises the prepare-level event and checks what the catalogue does with it: which record it picks
 * for the player's level, the sky and fog it applies, and the template copies it puts under the
 * level parent. The fixture builds a small world holding a player, a parent and a catalogue.
 * Results are read back from the current render settings and the parent's children. Tests that
 * prepare several times run a frame before they count copies.
 */
#include "game/core/LevelPrefabs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

namespace {

// A catalogue under a level parent, with records whose sky material, layout and track templates
// carry the record's name ("t0" for the first tutorial, "r0" for the first regular level).
class LevelPrefabsTest : public ::testing::Test {
 protected:
  // The pointers below refer to objects made in this world and do not own them, so Build must
  // assign them again whenever it replaces the world.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  Player* player = nullptr;
  LevelPrefabs* catalogue = nullptr;
  engine::Transform* levels = nullptr;

  void SetUp() override { Build(0, 3); }

  void Build(int tutorials, int regulars) {
    // Resetting first ends the old world before the new one is constructed; assignment alone would
    // let the two overlap.
    world.reset();
    world = std::make_unique<engine::World>();
    engine::World::Batch batch(*world);
    player = engine::GameObject::Create("Profile")->AddComponent<Player>();
    levels = engine::GameObject::Create("Levels")->transform();
    catalogue = engine::GameObject::Create("Catalogue")->AddComponent<LevelPrefabs>();
    catalogue->player = player;
    catalogue->lvlParent = levels;
    for (int i = 0; i < tutorials; ++i) catalogue->tutorialPrefabs.push_back(Record("t" + std::to_string(i)));
    for (int i = 0; i < regulars; ++i) catalogue->levelPrefabs.push_back(Record("r" + std::to_string(i)));
  }

  // Without templates the record still has its named sky, so a test can tell that it was chosen
  // although nothing is spawned.
  static std::shared_ptr<ScriptableLevelPrefabs> Record(const std::string& name, bool withTemplates = true) {
    auto record = std::make_shared<ScriptableLevelPrefabs>();
    record->skybox = std::make_shared<engine::Material>();
    record->skybox->name = name;
    if (withTemplates) {
      record->levelPrefab = Template("Layout " + name);
      record->pistaMesh = Template("Track " + name);
    }
    return record;
  }

  static engine::GameObject* Template(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // The template is inactive and Spawned marks inactive children, so a plain "Layout r0(Clone)"
    // shows that the copy was switched on.
    go->SetActive(false);
    return go;
  }

  void PrepareLevel(int level) {
    // The level must be set before the event, because the choice is made while the event is
    // raised: tests read the sky straight afterwards.
    player->level = level;
    GameManager::OnPrepareLevel.Raise();
  }

  std::string Sky() const {
    const auto& sky = engine::RenderSettings::Current().skybox;
    return sky ? sky->name : "none";
  }

  /// The live, active copies under the level parent, by name.
  std::vector<std::string> Spawned() const {
    std::vector<std::string> names;
    for (int i = 0; i < levels->childCount(); ++i) {
      engine::GameObject* child = levels->GetChild(i)->gameObject();
      if (!child->isDestroyed()) names.push_back(child->name + (child->activeSelf() ? "" : " (inactive)"));
    }
    return names;
  }
};

// Levels count from 1. Past the tutorials the record index is (level - tutorials - 1) modulo
// regulars: with 0 tutorials and 4 regulars, level 6 gives 5 % 4 = 1, so "r1". Level 0 expects
// "none", and so does an empty regular list, even at a tutorial level.
struct ChoiceCase {
  int tutorials, regulars, level;
  std::string record;
};

TEST_F(LevelPrefabsTest, TutorialsComeFirstThenTheRegularLevelsRepeat) {
  for (const ChoiceCase& c : {ChoiceCase{3, 4, 1, "t0"}, ChoiceCase{3, 4, 2, "t1"}, ChoiceCase{3, 4, 3, "t2"},
                              ChoiceCase{3, 4, 4, "r0"}, ChoiceCase{0, 4, 1, "r0"}, ChoiceCase{0, 4, 6, "r1"},
                              ChoiceCase{2, 10, 3, "r0"}, ChoiceCase{2, 10, 12, "r9"}, ChoiceCase{2, 10, 13, "r0"},
                              ChoiceCase{2, 10, 0, "none"}, ChoiceCase{2, 0, 1, "none"}}) {
    SCOPED_TRACE(::testing::Message() << c.tutorials << " tutorials, " << c.regulars << " regulars, level "
                                      << c.level);
    // The "none" rows follow rows that set a sky and spawn copies, so they mean something only in
    // a fresh world.
    Build(c.tutorials, c.regulars);
    PrepareLevel(c.level);
    EXPECT_EQ(Sky(), c.record);
    if (c.record == "none") {
      EXPECT_TRUE(Spawned().empty());
    } else {
      EXPECT_EQ(Spawned(), (std::vector<std::string>{"Layout " + c.record + "(Clone)", "Track " + c.record + "(Clone)"}));
    }
  }
}

TEST_F(LevelPrefabsTest, EachRecordSetsOrClearsTheFog) {
  Build(0, 2);
  ScriptableLevelPrefabs& foggy = *catalogue->levelPrefabs[0];
  foggy.fog = true;
  foggy.fogColor = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
  foggy.fogStartDistance = 150;
  foggy.fogEndDistance = 900;
  engine::RenderSettings& scene = engine::RenderSettings::Current();
  // Starting from another mode proves that the preparation itself writes Linear.
  scene.fogMode = engine::FogMode::Exponential;

  PrepareLevel(1);
  EXPECT_TRUE(scene.fog);
  EXPECT_EQ(scene.fogMode, engine::FogMode::Linear);
  EXPECT_EQ(scene.fogStartDistance, 150.0f);
  EXPECT_EQ(scene.fogEndDistance, 900.0f);
  EXPECT_EQ(scene.fogColor, foggy.fogColor);

  PrepareLevel(2);
  EXPECT_FALSE(scene.fog) << "a clear level after a foggy one";

  const ScriptableLevelPrefabs defaults;
  EXPECT_EQ(defaults.fogColor, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(defaults.fogStartDistance, 200);
  EXPECT_EQ(defaults.fogEndDistance, 2000);
}

TEST_F(LevelPrefabsTest, PreparingTwiceInOneFrameLeavesOneLayoutAndOneTrack) {
  engine::Ref<engine::GameObject> sceneTrack = engine::GameObject::Create("Scene track");
  catalogue->currentStreet = sceneTrack;
  world->Run(1);
  PrepareLevel(2);
  // No frame runs between the two calls, so the second has to replace copies made in the same
  // frame.
  PrepareLevel(2);
  world->Run(1);
  EXPECT_EQ(Spawned(), (std::vector<std::string>{"Layout r1(Clone)", "Track r1(Clone)"}));
  EXPECT_FALSE(sceneTrack) << "the track placed in the scene goes at the first preparation";
}

TEST_F(LevelPrefabsTest, ARecordWithoutTemplatesStillRemovesThePreviousCopies) {
  // Level 2 now picks a record with nothing to spawn, so the copies from level 1 must go without
  // successors.
  catalogue->levelPrefabs[1] = Record("bare", false);
  PrepareLevel(1);
  PrepareLevel(2);
  world->Run(1);
  EXPECT_EQ(Sky(), "bare");
  EXPECT_TRUE(Spawned().empty());
  PrepareLevel(3);
  world->Run(1);
  EXPECT_EQ(Spawned(), (std::vector<std::string>{"Layout r2(Clone)", "Track r2(Clone)"}));
}

TEST_F(LevelPrefabsTest, TheFirstCatalogueRegistersAndEachSubscribesOnce) {
  EXPECT_EQ(LevelPrefabs::Instance.get(), catalogue);
  catalogue->SetEnabled(false);
  catalogue->SetEnabled(true);
  catalogue->OnEnable();  // a stray extra enable still leaves one subscription
  EXPECT_EQ(GameManager::OnPrepareLevel.count(), 1u);

  // A second catalogue neither takes over Instance nor is destroyed, yet it subscribes too, which
  // raises the count to 2 until the first is deactivated.
  LevelPrefabs* second = engine::GameObject::Create("Second catalogue")->AddComponent<LevelPrefabs>();
  EXPECT_EQ(LevelPrefabs::Instance.get(), catalogue);
  EXPECT_FALSE(second->gameObject()->isDestroyed());
  EXPECT_EQ(GameManager::OnPrepareLevel.count(), 2u);
  catalogue->gameObject()->SetActive(false);
  EXPECT_EQ(GameManager::OnPrepareLevel.count(), 1u);
}

}  // namespace
