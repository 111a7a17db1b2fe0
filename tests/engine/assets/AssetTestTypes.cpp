/*
 * Makes the test-only types known to the type registry under the names that the asset tests' JSON
 * uses, and gives each test an assets root of its own. SetUp registers the types, zeroes the
 * shared wake counter and points the AssetDatabase at the test's folder, keeping the old root for
 * TearDown to put back. WriteAsset puts files under that folder, so a test writes its templates
 * and data before it loads a scene that names them.
 */
#include "tests/engine/assets/AssetTestTypes.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeRegistry.h"

namespace engine::testing {

// Runs in the SetUp of each asset test, so one test program may make the same registrations many
// times over.
void RegisterAssetTestTypes() {
  // The names and their order show in an error message the tests compare word for word: "expected
  // Calm or Angry".
  RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  RegisterStruct<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
  // The members clicks and speedAtAwake are left out on purpose of the field list: they record
  // what happened at run time, and a scene file has no name to set them by.
  TypeRegistry::Get()
      .Register<Spinner>("Spinner")
      .Field("speed", &Spinner::speed)
      .Field("turns", &Spinner::turns)
      .Field("clockwise", &Spinner::clockwise)
      .Field("label", &Spinner::label)
      .Field("mood", &Spinner::mood)
      .Field("offset", &Spinner::offset)
      .Field("axis", &Spinner::axis)
      .Field("tilt", &Spinner::tilt)
      .Field("tint", &Spinner::tint)
      .Field("mask", &Spinner::mask)
      .Field("steps", &Spinner::steps)
      .Field("ranges", &Spinner::ranges)
      .Operation("Click", &Spinner::Click)
      .Operation("Add", &Spinner::Add);
  TypeRegistry::Get()
      .Register<Follower>("Follower")
      .Field("target", &Follower::target)
      .Field("anchor", &Follower::anchor)
      .Field("spinner", &Follower::spinner)
      .Field("others", &Follower::others);
  TypeRegistry::Get().Register<Spawner>("Spawner").Field("prefab", &Spawner::prefab);
  // Required() marks the field named just before it, here nozzle; prefab comes after and stays
  // optional.
  TypeRegistry::Get()
      .Register<Launcher>("Launcher")
      .Field("nozzle", &Launcher::nozzle)
      .Required()
      .Field("prefab", &Launcher::prefab);
  TypeRegistry::Get().Register<Clicker>("Clicker").Field("onClick", &Clicker::onClick);
  RegisterStruct<LevelRecord>("LevelRecord").Field("name", &LevelRecord::name).Field("layout", &LevelRecord::layout);
  RegisterStruct<LevelTable>("LevelTable").Field("levels", &LevelTable::levels);
  RegisterDataAsset<LevelTable>();
  RegisterStruct<LevelPick>("LevelPick")
      .Field("name", &LevelPick::name)
      .Field("now", &LevelPick::now)
      .Field("later", &LevelPick::later);
  RegisterDataAsset<LevelPick>();
  TypeRegistry::Get().Register<Catalogue>("Catalogue").Field("table", &Catalogue::table);
}

void AssetTest::SetUp() {
  RegisterAssetTestTypes();
  // The counter is static and outlives the test's world, while tests expect exact counts such as 0
  // or 1.
  Spinner::awakeCount = 0;
  std::filesystem::create_directories(root + "/templates");
  std::filesystem::create_directories(root + "/data");
  previousRoot = AssetDatabase::Get().root();
  AssetDatabase::Get().SetRoot(root);
}

void AssetTest::TearDown() {
  AssetDatabase::Get().SetRoot(previousRoot);
}

// An ofstream makes no folders, so the parent must exist already. SetUp makes templates/ and
// data/; a test that writes to scenes/ creates it first.
void AssetTest::WriteAsset(const std::string& relativePath, const std::string& text) const {
  std::ofstream(root + "/" + relativePath) << text;
}

}  // namespace engine::testing
