/*
 * Finds assets by type and name, trying the assets added in code first, then those already loaded,
 * and last a file read by the type's registered loader. Each asset is held as a shared_ptr<void>
 * under its type_index, and Find and Load cast it back by that same key. Loaded assets live in the
 * current World, or in the database itself while there is none.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/LoadChain.h"
#include "engine/assets/LoadedAssets.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {

AssetDatabase& AssetDatabase::Get() {
  static AssetDatabase database;
  return database;
}

std::string AssetDatabase::PathFor(std::string_view folder, std::string_view name, std::string_view extension) const {
  std::string path = root_;
  path += '/';
  path += folder;
  path += '/';
  path += name;
  path += '.';
  path += extension;
  return path;
}

// Walks the parts between slashes: "a/../b" fails at its second part, while "a..b" passes because
// only a whole part counts. Empty parts, as in "a//b", are let through.
std::string AssetDatabase::CheckName(std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (name.empty()) return "an empty asset name";
  if (name.find('\0') != std::string_view::npos) return "the asset name " + quoted + " holds a NUL character";
  if (name.front() == '/') return "the asset name " + quoted + " is an absolute path; names stay inside the assets folder";
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part == "." || part == "..")
      return "the asset name " + quoted + " has a \"" + std::string(part) + "\" part; names stay inside the assets folder";
    start = end + 1;
  }
  return {};
}

// The slash belongs to the prefix, so with the root "assets" a path such as "assets2/x.json" comes
// back whole.
std::string AssetDatabase::DisplayPath(const std::string& path) const {
  std::string prefix = root_ + '/';
  return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

std::map<std::type_index, AssetDatabase::AssetMap>& AssetDatabase::LoadedHere() const {
  World* world = World::Current();
  return world ? world->System<LoadedAssets>().byType : loadedWithoutWorld_;
}

// Failures are not remembered, so a later call tries the file again. With a null `error`, a bad
// name or a failed load is logged, but a type without a loader or a missing file gives a silent
// null.
AssetDatabase::Erased AssetDatabase::FindErased(std::type_index type, std::string_view name, std::string* error) const {
  if (auto byType = added_.find(type); byType != added_.end())
    if (auto it = byType->second.find(name); it != byType->second.end()) return it->second;

  auto& loaded = LoadedHere()[type];
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;

  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    if (error) *error = "unknown asset \"" + std::string(name) + "\"";
    return nullptr;
  }
  if (std::string problem = CheckName(name); !problem.empty()) {
    if (error) {
      *error = problem;
    } else {
      Log::Error(problem);
    }
    return nullptr;
  }
  std::string path = PathFor(loader->second.folder, name, loader->second.extension);
  if (!std::filesystem::exists(path)) {
    if (error) *error = "unknown asset \"" + std::string(name) + "\" (" + DisplayPath(path) + " not found)";
    return nullptr;
  }
  std::string why;
  Erased asset;
  {
    LoadChain::Link link(DisplayPath(path), why);
    // A circular load skips the loader, leaving `asset` null so that the failure branch below
    // handles it.
    if (!link.circular()) asset = loader->second.load(path, why);
  }
  if (!asset) {
    if (error) {
      *error = why;
    } else {
      Log::Error(why);
    }
    return nullptr;
  }
  // The loader may have loaded other assets meanwhile; look the map up again.
  LoadedHere()[type].emplace(std::string(name), asset);
  return asset;
}

// Searches by address through the assets kept under this exact type, those added in code first, so
// its cost grows with their number.
std::string AssetDatabase::NameOfErased(std::type_index type, const void* asset) const {
  if (!asset) return {};
  const std::map<std::type_index, AssetMap>& loaded = LoadedHere();
  for (const auto* maps : {&added_, &loaded})
    if (auto byType = maps->find(type); byType != maps->end())
      for (const auto& [name, stored] : byType->second)
        if (stored.get() == asset) return name;
  return {};
}

}  // namespace engine
