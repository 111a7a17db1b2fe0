/*
 * Turns scene text into live objects in two steps: ReadObject builds each root in file order, then
 * Finish completes the references between them. One world batch spans both steps. A load error in
 * either destroys what the reader created and comes back in the result, so the caller gets all the
 * roots or none.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectReader.h"
#include "engine/scene/World.h"

namespace engine {

SceneLoadResult SceneFile::Load(const std::string& path, World& world, Scene& scene) {
  std::string fileName = AssetDatabase::Get().DisplayPath(path);
  try {
    return LoadText(ReadTextFile(path, fileName), fileName, world, scene);
  } catch (const LoadError& e) {
    return {false, e.what(), {}};
  }
}

SceneLoadResult SceneFile::LoadText(std::string_view text, const std::string& fileName, World& world, Scene& scene) {
  SceneLoadResult result;
  // Opened before the reader and the try block, so it is still open while a catch block destroys a
  // failed load's objects.
  World::Batch batch(world);
  ObjectReader reader(fileName, world);
  try {
    Json document = ParseJson(text, fileName);
    if (!document.is_object()) reader.WrongType("an object with \"objects\"", document);
    for (const auto& [key, _] : document.items()) {
      reader.location().field = key;
      if (key != "objects") reader.Fail("unknown key");
    }
    reader.location().field = "objects";
    static const Json none = Json::array();
    // A document without the key, such as {}, counts as an empty list and gives no roots.
    const Json& objects = document.contains("objects") ? document["objects"] : none;
    if (!objects.is_array()) reader.WrongType("an array", objects);
    for (const Json& object : objects) result.roots.push_back(reader.ReadObject(object, nullptr, scene));
    reader.Finish();
    result.ok = true;
  } catch (const LoadError& e) {
    reader.DestroyCreated();
    // These pointers name objects that were just destroyed.
    result.roots.clear();
    result.error = e.what();
  } catch (const Json::exception& e) {
    // A value the checks above let through; still the file's fault, never a crash.
    reader.DestroyCreated();
    result.roots.clear();
    result.error = reader.location().Describe() + ": " + e.what();
  }
  return result;
}

}  // namespace engine
