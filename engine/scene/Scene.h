// A scene: a named set of root objects. The World keeps one persistent scene for objects that
// survive scene loads, plus the scenes that were created or loaded.
#pragma once

#include <string>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  int id = 0;
  bool isLoaded = true;
};

}  // namespace engine
