// The templates of one World: object trees loaded on first use from templates/<name>.json and
// kept inactive under a hidden holder in the persistent scene, for Instantiate to copy.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class TemplateLibrary : public WorldSystem {
 public:
  static constexpr const char* kHolderName = "[Templates]";

  explicit TemplateLibrary(World& world) : world_(world) {}

  /// The root of the named template, loaded on first use; null (and why, in `error`) when the
  /// file is missing or broken.
  GameObject* Find(std::string_view name, std::string* error = nullptr);
  /// "Name" or "Name/Child/Grandchild": an object inside a template.
  GameObject* Resolve(std::string_view reference, std::string* error);
  /// "template:Name/Child" for an object inside a template, else empty.
  std::string ReferenceTo(const GameObject& object) const;
  /// Empty when the named template has a file to load; else the reason Find gives when it has
  /// none (a name leaving the assets folder, a missing file). Reads no file.
  static std::string WhyMissing(std::string_view name);

 private:
  GameObject* Load(const std::string& name, std::string* error);
  Transform* Holder();

  World& world_;
  Ref<GameObject> holder_;
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;
};

}  // namespace engine
