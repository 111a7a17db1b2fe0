// ShineImage: sweeps a highlight across its parent from `startPos` to the mirrored point, over
// and over.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class ShineImage : public engine::Behaviour {
 public:
  bool moveUp = false;     // sweep upward instead of to the right
  float moveSpeed = 0.0f;  // panel units per second
  engine::Vector2 startPos;  // its x (or y, moving up) is expected to be negative

  void Awake();
  void Update();

 private:
  engine::Ref<engine::RectTransform> rect;
};
