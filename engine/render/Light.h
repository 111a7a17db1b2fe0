// Light: a directional light shining along its transform's forward axis, with colour and intensity.
// The backend uses the first enabled one; RenderSettings holds the ambient light.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

enum class LightType { Directional };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;

  /// World direction the light travels in.
  Vector3 direction() const { return transform()->forward(); }

  void OnEnable() { ActiveList<Light>::Join(this); }
  void OnDisable() { ActiveList<Light>::Leave(this); }
};

}  // namespace engine
