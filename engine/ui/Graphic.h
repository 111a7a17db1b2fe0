// Graphic: a UI element that draws (Image, Text) with a colour, and that UI ray casts hit when
// it is a raycast target. Its rectangle is its object's RectTransform.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  /// Ray casts stop here; off, pointers pass through to whatever lies below.
  bool raycastTarget = true;

  /// Null when the object has no RectTransform; such a graphic neither draws nor takes hits.
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

}  // namespace engine
