// Ray: a half-line in world space from an origin along a unit direction, such as the line of
// sight through a screen pixel that Camera::ScreenPointToRay gives.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
