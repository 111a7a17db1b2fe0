// Material: what a renderer draws a mesh with, a shader and a colour.
// Shared between renderers through std::shared_ptr; MeshRenderer::material() makes a private copy.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
 public:
  /// Without a shader, "Diffuse".
  explicit Material(const Shader* shader = nullptr) : shader(shader ? shader : Shader::Find("Diffuse")) {}

  std::string name;
  const Shader* shader;
  Color color = Color::white();
};

}  // namespace engine
