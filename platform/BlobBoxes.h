// BlobBoxes: the space each caster's disc can fall into. A disc shows on receiving ground at most
// kFadeHeight below its caster, but the ground is usually just under it, so each caster's box is
// cut to the heights where receivers' bounds lie under it and widened only as far as its disc
// grows at the lowest of them: the shadow pass then shades a thin slab over the ground instead
// of a column 7 units deep, which on the software rasteriser was most of its cost.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace platform {

struct BlobShape {
  // Fully faded this many units above the ground, growing by this share of their radius per unit
  // of height, and still shown on ground this far above a caster's bottom (wheels and feet sink
  // into the road a little).
  static constexpr float kFadeHeight = 7.0f;
  static constexpr float kGrowthPerUnit = 0.12f;
  static constexpr float kSinking = 0.2f;
  /// How dark a disc is right under a caster on the ground, 0..1.
  static constexpr float kStrength = 0.42f;
};

/// A caster's disc: the centre of its bounds' footprint, its lowest point and its radius, then the
/// box its disc can fall into: from `low` to `high` and `reach` around the centre, in world units.
struct BlobCaster {
  float x, bottom, z, radius;
  float low, high, reach;
};

/// A receiver's bounds in world space.
struct WorldBox {
  engine::Vector3 min, max;
};

/// Fits each caster's box to the receivers under it and drops the casters with none within
/// reach, which could not show a disc anywhere.
void FitBlobBoxes(std::vector<BlobCaster>& casters, const std::vector<WorldBox>& receivers);

}  // namespace platform
