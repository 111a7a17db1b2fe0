// Builds scene objects from their JSON form (name, tag, layer, active, transform, components,
// children) and resolves the references between them once the whole file has been read.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeInfo.h"

namespace engine {

class Transform;
class World;
struct Scene;

class ObjectReader : public ReadContext {
 public:
  ObjectReader(std::string fileName, World& world) : ReadContext(std::move(fileName)), world_(world) {}

  /// Creates the object and its subtree in `scene` (under `parent` when given). Throws LoadError.
  GameObject* ReadObject(const Json& value, Transform* parent, Scene& scene);
  /// Resolves references and applies the files' inactive flags. Throws LoadError.
  void Finish();
  /// After a failure: removes everything this reader created, before any of it woke.
  void DestroyCreated();

  GameObject* ResolveObject(std::string_view path) override;

 private:
  GameObject* ReadObjectAt(const Json& value, Transform* parent, Scene& scene, const std::string& parentPath);
  /// A copy of the template the object names, registered under `path` with its whole subtree.
  GameObject* Instance(const Json& name, const std::string& objectName, Transform* parent, Scene& scene,
                       const std::string& path);
  void IndexSubtree(GameObject& object, const std::string& path);
  void ReadComponent(const Json& value, GameObject& object);
  void CheckRequired();

  struct ReadComponentEntry {
    Component* component;
    const TypeInfo* type;
    std::string objectPath;
  };

  World& world_;
  std::unordered_map<std::string, GameObject*> byPath_;  // the first object of each path
  std::vector<GameObject*> roots_;  // the top objects of the file
  std::vector<GameObject*> inactive_;
  std::vector<ReadComponentEntry> components_;  // the components read from this file
};

}  // namespace engine
