// Templates load once into a hidden inactive holder; each copy made by Instantiate has the
// template's internal references pointing into that copy. Data assets may name templates.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace engine::testing {
namespace {

class TemplateTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    // Shine's Follower refers to an object, a component and a transform of its own template.
    // "/Coin" serves both `spinner` and `anchor`: the field decides which part of the object is
    // meant. `others` names the template from inside itself by its library name, which must load
    // and not count as a circle.
    WriteAsset("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "Spinner", "speed": 7}],
      "children": [{"name": "Shine", "components": [
        {"type": "Follower", "target": "/Coin/Shine", "spinner": "/Coin", "anchor": "/Coin",
         "others": ["template:Coin"]}]}]})");
  }

  // Reading the scene is what brings the Coin template in, through the Spawner's `prefab`. Returns
  // null if the scene was refused, so callers assert on the result; the check here is an EXPECT
  // because an ASSERT can't be used in a function that returns a value.
  Spawner* LoadSpawner() {
    Scene& scene = world.CreateScene("game");
    SceneLoadResult result = SceneFile::LoadText(
        R"({"objects": [{"name": "Spawner", "components": [{"type": "Spawner", "prefab": "template:Coin"}]}]})",
        "game.json", world, scene);
    EXPECT_TRUE(result) << result.error;
    return result ? result.roots[0]->GetComponent<Spawner>() : nullptr;
  }
};

TEST_F(TemplateTest, TemplateStaysAsleepUnderTheHiddenHolder) {
  Spawner* spawner = LoadSpawner();
  ASSERT_NE(spawner, nullptr);
  GameObject* coin = spawner->prefab.get();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "Coin");
  EXPECT_FALSE(coin->activeInHierarchy());
  EXPECT_EQ(coin->transform()->parent()->gameObject()->name, TemplateLibrary::kHolderName);
  // Coin carries a Spinner, so a count above zero would mean that loading the template had woken
  // it.
  EXPECT_EQ(Spinner::awakeCount, 0);
  // The search by name must miss the template, or game code looking for a live Coin could get the
  // sleeping one.
  EXPECT_EQ(GameObject::Find("Coin"), nullptr);
  EXPECT_EQ(world.System<TemplateLibrary>().Find("Coin"), coin) << "a template loads once";
}

// Two copies are needed here: with one, a reference left pointing at the template would show, but
// one leading into another copy would not.
TEST_F(TemplateTest, EachCopyReferencesItself) {
  Spawner* spawner = LoadSpawner();
  ASSERT_NE(spawner, nullptr);
  GameObject* first = Instantiate(spawner->prefab.get());
  GameObject* second = Instantiate(spawner->prefab.get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // One for each copy; the template they came from adds none.
  EXPECT_EQ(Spinner::awakeCount, 2);

  for (GameObject* copy : {first, second}) {
    SCOPED_TRACE(copy == first ? "first copy" : "second copy");
    EXPECT_TRUE(copy->activeInHierarchy());
    // The speed is noted at awake, so 7 shows that the template's values were in place before the
    // copy woke.
    EXPECT_EQ(copy->GetComponent<Spinner>()->speedAtAwake, 7.0f);
    GameObject* shine = copy->transform()->GetChild(0)->gameObject();
    auto* follower = shine->GetComponent<Follower>();
    EXPECT_EQ(follower->target.get(), shine);
    EXPECT_EQ(follower->spinner.get(), copy->GetComponent<Spinner>());
    EXPECT_EQ(follower->anchor.get(), copy->transform());
    // This was written as "template:Coin", not as a path, yet it too must turn to the copy.
    EXPECT_EQ(follower->others[0].get(), copy);
  }
  // Looked at after both copies were made, so redirecting the references in place, on the
  // template, would be caught.
  auto* original = spawner->prefab->transform()->GetChild(0)->gameObject()->GetComponent<Follower>();
  EXPECT_EQ(original->spinner.get(), spawner->prefab->GetComponent<Spinner>()) << "the template itself is untouched";
}

TEST_F(TemplateTest, DataAssetNamesATemplate) {
  // The second level leaves `layout` out, which is no fault: the field reads as null.
  WriteAsset("data/levels.json", R"({"levels": [{"name": "One", "layout": "template:Coin"}, {"name": "Two"}]})");
  auto table = AssetDatabase::Get().Find<LevelTable>("levels");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->levels.size(), 2u);
  EXPECT_EQ(table->levels[0].name, "One");
  EXPECT_EQ(table->levels[0].layout.get(), world.System<TemplateLibrary>().Find("Coin"));
  EXPECT_EQ(table->levels[1].layout.get(), nullptr);
  EXPECT_EQ(AssetDatabase::Get().Find<LevelTable>("levels"), table) << "loaded once per world";

  // A fault inside a list is reported with its index, here levels[0].
  WriteAsset("data/broken.json", R"({"levels": [{"name": 3}]})");
  std::string error;
  EXPECT_EQ(AssetDatabase::Get().Load<LevelTable>("broken", &error), nullptr);
  EXPECT_EQ(error, "data/broken.json: LevelTable.levels[0].name: expected a string, got number");
}

// The circle has two steps: the Loop template holds a Catalogue whose table is data/loop.json, and
// that table's first level names the Loop template again.
TEST_F(TemplateTest, TemplatesAndDataNamingEachOtherInACircleAreRefusedWithTheChain) {
  WriteAsset("templates/Loop.json", R"({"name": "Loop", "components": [{"type": "Catalogue", "table": "loop"}]})");
  WriteAsset("data/loop.json", R"({"levels": [{"name": "One", "layout": "template:Loop"}]})");

  std::string error;
  EXPECT_EQ(world.System<TemplateLibrary>().Find("Loop", &error), nullptr);
  // Each file on the way in puts its own place in front, so the message reads from the outermost
  // file to the point where the circle closes, then lists the chain.
  EXPECT_EQ(error,
            "in template \"Loop\": templates/Loop.json: /Loop: Catalogue.table: data/loop.json: "
            "LevelTable.levels[0].layout: in template \"Loop\": the files name each other in a circle: "
            "templates/Loop.json -> data/loop.json -> templates/Loop.json");
  // The table was being read when the circle was found. Asking for it by itself must still give
  // null, or later users would get a table without its layout.
  EXPECT_EQ(AssetDatabase::Get().Find<LevelTable>("loop"), nullptr) << "nothing half-loaded is kept";
}

TEST_F(TemplateTest, ASceneObjectCanBeACopyOfATemplateWithItsOwnPlaceAndAdditions) {
  Scene& scene = world.CreateScene("game");
  // Paths use the scene's name for the copy, so Coin's child is "/Pickup/Shine". The added
  // Launcher reaches a child that came with the template, and Watcher, another root, reaches both
  // that child and the added Glow.
  SceneLoadResult result = SceneFile::LoadText(R"({"objects": [
      {"name": "Pickup", "template": "Coin", "position": [1, 2, 3],
       "components": [{"type": "Launcher", "nozzle": "/Pickup/Shine"}],
       "children": [{"name": "Glow"}]},
      {"name": "Watcher", "components": [{"type": "Follower", "target": "/Pickup/Shine", "anchor": "/Pickup/Glow"}]}]})",
                                               "game.json", world, scene);
  ASSERT_TRUE(result) << result.error;
  GameObject* pickup = GameObject::Find("Pickup");
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->scene(), &scene);
  EXPECT_EQ(pickup->transform()->position(), Vector3(1, 2, 3));
  // Only the copy in the scene wakes; the template behind it stays asleep.
  EXPECT_EQ(Spinner::awakeCount, 1);
  EXPECT_EQ(pickup->GetComponent<Spinner>()->speedAtAwake, 7.0f);
  GameObject* shine = pickup->transform()->Find("Shine")->gameObject();
  EXPECT_EQ(shine->GetComponent<Follower>()->spinner.get(), pickup->GetComponent<Spinner>()) << "the copy points at itself";
  EXPECT_EQ(pickup->GetComponent<Launcher>()->nozzle.get(), shine->transform());
  auto* watcher = GameObject::Find("Watcher")->GetComponent<Follower>();
  EXPECT_EQ(watcher->target.get(), shine);
  EXPECT_EQ(watcher->anchor.get(), pickup->transform()->Find("Glow"));

  result = SceneFile::LoadText(R"({"objects": [{"name": "Odd", "template": "Nothing"}]})", "odd.json", world, scene);
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("odd.json: /Odd: template: missing template \"Nothing\""), std::string::npos) << result.error;
}

TEST_F(TemplateTest, ARequiredReferenceLeftEmptyRefusesTheFileNamingObjectAndField) {
  // Barrel's Launcher has no `nozzle` key at all, while Gun below sets it to null; both count as
  // empty and get the same words. `prefab` isn't held to this, as the Launcher on Pickup above
  // loads without one.
  WriteAsset("templates/Cannon.json", R"({"name": "Cannon", "children": [
      {"name": "Barrel", "components": [{"type": "Launcher", "prefab": "template:Coin"}]}]})");
  std::string error;
  EXPECT_EQ(world.System<TemplateLibrary>().Find("Cannon", &error), nullptr);
  EXPECT_EQ(error, "in template \"Cannon\": templates/Cannon.json: /Cannon/Barrel: Launcher.nozzle: is required and names nothing");

  Scene& scene = world.CreateScene("game");
  SceneLoadResult result = SceneFile::LoadText(
      R"({"objects": [{"name": "Gun", "components": [{"type": "Launcher", "nozzle": null}]}]})", "gun.json", world, scene);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "gun.json: /Gun: Launcher.nozzle: is required and names nothing");
  // Gun itself was well formed and only its component was at fault, so this catches an object made
  // before the refusal and left behind.
  EXPECT_EQ(GameObject::Find("Gun"), nullptr) << "nothing of a refused file stays";
}

}  // namespace
}  // namespace engine::testing
