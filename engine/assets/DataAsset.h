// Data assets such as level records: JSON files read into a registered struct, found by name
// through the AssetDatabase like any other asset.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/AssetDatabase.h"

namespace engine {

/// Why a data asset's reference to anything but a template is refused.
inline constexpr const char* kDataAssetNamesTemplatesOnly = "a data asset can only name templates, as in \"template:Name\"";

/// Fills the registered struct at `object` from the file; on failure says why in `error`.
bool LoadDataAsset(const std::string& path, std::type_index type, void* object, std::string& error);

/// Makes `std::shared_ptr<S>` fields and AssetDatabase::Find<S> load `<root>/<folder>/<name>.json`.
template <class S>
void RegisterDataAsset(std::string folder = "data") {
  AssetDatabase::Get().RegisterLoader<S>(std::move(folder), "json",
                                         [](const std::string& path, std::string& error) -> std::shared_ptr<S> {
                                           auto asset = std::make_shared<S>();
                                           if (!LoadDataAsset(path, typeid(S), asset.get(), error)) return nullptr;
                                           return asset;
                                         });
}

}  // namespace engine
