// Prints a loaded scene in the scene file form, through the same field registration that
// loads it: what `--dump-scene` shows, and what a round trip reads back.
#pragma once

#include <string>

#include "engine/assets/Json.h"

namespace engine {

class GameObject;
class World;
struct Scene;

class SceneDump {
 public:
  /// {"objects": [...]} with every root of the scene, indented.
  static std::string Dump(World& world, const Scene& scene);
  /// One object with its components and children. Values at their defaults are left out.
  static Json DumpObject(World& world, const GameObject& object);
};

}  // namespace engine
