/*
 * Loads templates on demand and remembers each root by name in templates_. Find returns a live
 * remembered root or goes through Load, which checks for the file, refuses circular loads and
 * reads the tree under an inactive holder. Resolve adds the walk down to a child, and ReferenceTo
 * goes the other way, from object to text.
 */
#include "engine/assets/TemplateLibrary.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadChain.h"
#include "engine/assets/ObjectReader.h"
#include "engine/scene/World.h"

namespace engine {

GameObject* TemplateLibrary::Find(std::string_view name, std::string* error) {
  // An entry whose Ref has gone empty does not count, so that template is loaded again.
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return it->second.get();
  return Load(std::string(name), error);
}

GameObject* TemplateLibrary::Resolve(std::string_view reference, std::string* error) {
  // For "Door/Frame/Bolt", Find gets "Door" and the transform lookup gets "Frame/Bolt". Without a
  // slash, npos makes substr take the whole text.
  std::size_t slash = reference.find('/');
  GameObject* root = Find(reference.substr(0, slash), error);
  if (!root || slash == std::string_view::npos) return root;
  Transform* inside = root->transform()->Find(reference.substr(slash + 1));
  if (!inside) *error = "no object at \"template:" + std::string(reference) + "\"";
  return inside ? inside->gameObject() : nullptr;
}

std::string TemplateLibrary::ReferenceTo(const GameObject& object) const {
  Transform* holder = holder_ ? holder_->transform() : nullptr;
  if (!holder) return {};
  std::string path;
  // Builds the path from the leaf up: for Bolt in Frame in Door it grows from "/Bolt" to
  // "/Frame/Bolt", then Door, whose parent is the holder, completes "template:Door/Frame/Bolt". An
  // object outside the holder runs out of parents and gives an empty string.
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    if (t->parent() == holder) return "template:" + t->gameObject()->name + path;
    path = "/" + t->gameObject()->name + path;
  }
  return {};
}

Transform* TemplateLibrary::Holder() {
  if (!holder_) {
    holder_ = world_.CreateGameObject(kHolderName, &world_.persistentScene());
    holder_->SetActive(false);
  }
  return holder_->transform();
}

std::string TemplateLibrary::WhyMissing(std::string_view name) {
  // The name is checked before a path is built from it, so a refused name never reaches the file
  // system.
  if (std::string problem = AssetDatabase::CheckName(name); !problem.empty()) return "no template: " + problem;
  const AssetDatabase& assets = AssetDatabase::Get();
  std::string path = assets.PathFor("templates", name, "json");
  if (std::filesystem::exists(path)) return {};
  return "missing template \"" + std::string(name) + "\" (" + assets.DisplayPath(path) + " not found)";
}

GameObject* TemplateLibrary::Load(const std::string& name, std::string* error) {
  if (std::string missing = WhyMissing(name); !missing.empty()) {
    if (error) *error = std::move(missing);
    return nullptr;
  }
  const AssetDatabase& assets = AssetDatabase::Get();
  std::string path = assets.PathFor("templates", name, "json");
  std::string fileName = assets.DisplayPath(path);
  std::string circle;
  LoadChain::Link link(fileName, circle);
  // Without this test, a load that leads back to the same file before its root is in templates_
  // would recurse without end.
  if (link.circular()) {
    if (error) *error = "in template \"" + name + "\": " + circle;
    return nullptr;
  }
  // Its components must not wake even when a template loads outside a scene load.
  World::Batch batch(world_);
  ObjectReader reader(fileName, world_);
  try {
    Json root = ParseJson(ReadTextFile(path, fileName), fileName);
    GameObject* object = reader.ReadObject(root, Holder(), world_.persistentScene());
    // Known before its references resolve, so that a template may name itself.
    templates_[name] = object;
    reader.Finish();
    return object;
  } catch (const std::exception& e) {  // LoadError, or a JSON value the checks let through
    // Undoes the entry made before Finish, so a later Find reads the file again. If reading failed
    // earlier, there may be nothing to erase.
    templates_.erase(name);
    reader.DestroyCreated();
    if (error) *error = "in template \"" + name + "\": " + e.what();
    return nullptr;
  }
}

}  // namespace engine
