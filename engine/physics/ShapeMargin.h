// The collision margin Bullet rounds convex shapes with: its usual 4 cm, less on small shapes so
// that the margin never eats the shape (a margin of zero breaks Bullet's convex ray cast).
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

inline float ShapeMargin(float smallestHalfExtent) {
  return Mathf::Clamp(smallestHalfExtent * 0.25f, 0.0005f, 0.04f);
}

}  // namespace engine
