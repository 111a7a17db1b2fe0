/*
 * Looks shaders up by scanning a fixed table of eight, built on first use; callers get pointers
 * into that static table, so they must not delete them.
 */
#include "engine/render/Shader.h"

#include <array>
#include <set>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

const std::array<Shader, 8>& BuiltIns() {
  static const std::array<Shader, 8> shaders{
      Shader("Diffuse"),         Shader("Unlit/Color"), Shader("Unlit/Texture"), Shader("Sprites/Default"),
      Shader("Wireframe"),       Shader("Skybox/Gradient"), Shader("UI/Default"), Shader("Particles/Additive"),
  };
  return shaders;
}

}  // namespace

bool Shader::outlinedByDefault() const {
  return name_ == "Diffuse" || name_ == "Unlit/Color" || name_ == "Unlit/Texture";
}

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& shader : BuiltIns())
    if (shader.name() == name) return &shader;
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second)
    Log::Warning("Shader \"" + std::string(name) + "\" not found; drawing with \"Diffuse\"");
  // The fallback is whichever entry stands first, so "Diffuse" must stay at the front of the table
  // to match the warning.
  return &BuiltIns().front();
}

}  // namespace engine
