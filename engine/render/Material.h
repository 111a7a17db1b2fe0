// Material: what a renderer draws a mesh with, a shader and a colour, plus the look's extras: the
// outline drawn around its silhouette and creases, and its part in the soft blob shadows.
// Shared between renderers through std::shared_ptr; MeshRenderer::material() makes a private copy.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
 public:
  /// Without a shader, "Diffuse". The outline is on where the shader draws solid surfaces.
  explicit Material(const Shader* shader = nullptr)
      : shader(shader ? shader : Shader::Find("Diffuse")), outline(this->shader->outlinedByDefault()) {}

  /// Widest outline a material may ask for, in reference pixels.
  static constexpr float kMaxOutlineWidth = 16.0f;

  std::string name;
  const Shader* shader;
  Color color = Color::white();

  bool outline;
  Color outlineColor = Color(0.10f, 0.08f, 0.16f, 1.0f);
  /// Line width in pixels of a screen 1080 pixels across its short side; scaled to the window.
  float outlineWidth = 4.0f;

  /// Lays a soft disc on the receiving ground below the mesh, smaller and fainter with height.
  bool castsBlobShadow = false;
  /// Ground that shows the discs of the casters above it.
  bool receivesBlobShadows = false;
};

}  // namespace engine
