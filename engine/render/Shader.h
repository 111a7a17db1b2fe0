// Shader: a drawing program known to the renderer by name. The game only names shaders; the
// backend maps each name to its program.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  /// The built-in shader of that name ("Diffuse", "Unlit/Color", "Sprites/Default", "Wireframe",
  /// "Skybox/Gradient", ...). An unknown name warns once per name and gives "Diffuse", so a
  /// material always has something to draw with. Never null.
  static const Shader* Find(std::string_view name);

  const std::string& name() const { return name_; }
  /// Whether materials of this shader outline their meshes unless they say otherwise: solid
  /// surfaces do; the sky, sprites, UI, particles and wireframes do not.
  bool outlinedByDefault() const;

  explicit Shader(std::string name) : name_(std::move(name)) {}
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

 private:
  std::string name_;
};

}  // namespace engine
