// Assets by name, one set per asset type: those added in code (meshes, materials) and those
// loaded on first use from files under the assets folder by a loader the type registered.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class AssetDatabase {
 public:
  /// Reads the file at `path`; on failure returns null and says why in `error`.
  template <class A>
  using Loader = std::function<std::shared_ptr<A>(const std::string& path, std::string& error)>;

  static AssetDatabase& Get();

  template <class A>
  void Add(std::string name, std::shared_ptr<A> asset) {
    added_[typeid(A)][std::move(name)] = std::move(asset);
  }
  /// The asset of that name: added, already loaded in this world, or loaded now. Null when
  /// there is none; a file that fails to load is also logged.
  template <class A>
  std::shared_ptr<A> Find(std::string_view name) const {
    return std::static_pointer_cast<A>(FindErased(typeid(A), name, nullptr));
  }
  /// As Find, and says why when there is none.
  template <class A>
  std::shared_ptr<A> Load(std::string_view name, std::string* error) const {
    return std::static_pointer_cast<A>(FindErased(typeid(A), name, error));
  }
  /// The name an asset was added or loaded under; empty for an asset made at run time.
  template <class A>
  std::string NameOf(const A* asset) const {
    return NameOfErased(typeid(A), asset);
  }

  /// Files of type A live in `<root>/<folder>/<name>.<extension>`. Loaded assets are kept per
  /// World, because data assets may hold references into the world's templates.
  template <class A>
  void RegisterLoader(std::string folder, std::string extension, Loader<A> load) {
    loaders_[typeid(A)] = {std::move(folder), std::move(extension),
                           [load = std::move(load)](const std::string& path, std::string& error) -> Erased {
                             return load(path, error);
                           }};
  }

  /// The folder holding scenes/, templates/, data/, sounds/, sprites/.
  void SetRoot(std::string assetsFolder) { root_ = std::move(assetsFolder); }
  const std::string& root() const { return root_; }
  std::string PathFor(std::string_view folder, std::string_view name, std::string_view extension) const;
  /// Empty when `name` stays inside its asset folder; else why not. Names may hold "/" for
  /// subfolders but no "." or ".." parts, no leading "/" and no NUL.
  static std::string CheckName(std::string_view name);
  /// A path under the root relative to it ("templates/Coin.json"), for messages.
  std::string DisplayPath(const std::string& path) const;

  /// Forgets the assets added in code.
  void Clear() { added_.clear(); }

 private:
  using Erased = std::shared_ptr<void>;
  using AssetMap = std::map<std::string, Erased, std::less<>>;
  struct ErasedLoader {
    std::string folder;
    std::string extension;
    std::function<Erased(const std::string&, std::string&)> load;
  };

  Erased FindErased(std::type_index type, std::string_view name, std::string* error) const;
  std::string NameOfErased(std::type_index type, const void* asset) const;
  std::map<std::type_index, AssetMap>& LoadedHere() const;

  std::map<std::type_index, AssetMap> added_;
  std::map<std::type_index, ErasedLoader> loaders_;
  mutable std::map<std::type_index, AssetMap> loadedWithoutWorld_;
  std::string root_ = "assets";
};

}  // namespace engine
