// Scene files: {"objects": [ ...objects... ]}, each object with name, tag, layer, active,
// position, rotation (Euler degrees), scale, components and children. Loading either builds
// the whole file or nothing, and says what is wrong with the file, object, component and field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;
struct Scene;

struct SceneLoadResult {
  bool ok = false;
  std::string error;               // file, object path, component and field, then the problem
  std::vector<GameObject*> roots;  // the file's top objects, in file order
  explicit operator bool() const { return ok; }
};

class SceneFile {
 public:
  /// Loads the file into `scene`. Every object wakes only after all fields of the file are set.
  static SceneLoadResult Load(const std::string& path, World& world, Scene& scene);
  /// As Load, from text; `fileName` is what messages call the file.
  static SceneLoadResult LoadText(std::string_view text, const std::string& fileName, World& world, Scene& scene);
};

}  // namespace engine
