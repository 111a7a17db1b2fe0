// The file assets one World has loaded, so that they go away with the world that their
// references point into.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/WorldSystem.h"

namespace engine {

class LoadedAssets : public WorldSystem {
 public:
  explicit LoadedAssets(World&) {}
  std::map<std::type_index, std::map<std::string, std::shared_ptr<void>, std::less<>>> byType;
};

}  // namespace engine
