// TextMesh: a 3D text label drawn in the plane of its transform, facing along -forward so that a
// camera looking along +forward reads it. The backend lays the glyphs out; this holds what to show.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/TextAnchor.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Component.h"

namespace engine {

class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::white();
  /// World units per font-size unit: a line of height fontSize is fontSize * characterSize / 10 units.
  float characterSize = 1.0f;
  int fontSize = 10;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAnchor alignment = TextAnchor::MiddleCenter;  // only its horizontal part aligns the lines

  /// Height of one line in local units.
  float lineHeight() const { return static_cast<float>(fontSize) * characterSize / 10.0f; }

  void OnEnable() { ActiveList<TextMesh>::Join(this); }
  void OnDisable() { ActiveList<TextMesh>::Leave(this); }
};

}  // namespace engine
