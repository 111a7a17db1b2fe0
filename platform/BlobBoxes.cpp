/*
 * Intersects each caster's column of possible disc positions with the receivers' bounds, then
 * compacts the surviving casters in place.
 */
#include "platform/BlobBoxes.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Rounding of the depth test must not shave the surface off a box that ends exactly at it.
constexpr float kMargin = 0.02f;

}  // namespace

void FitBlobBoxes(std::vector<BlobCaster>& casters, const std::vector<WorldBox>& receivers) {
  using Shape = BlobShape;
  auto fits = [&](BlobCaster& c) {
    const float top = c.bottom + Shape::kSinking, deepest = c.bottom - Shape::kFadeHeight;
    // The disc's real height is unknown until the receivers are gathered, so the sideways test
    // uses its largest size: radius 1 gives 1 + 0.12 * 7 = 1.84.
    const float widest = c.radius * (1.0f + Shape::kGrowthPerUnit * Shape::kFadeHeight);
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const WorldBox& r : receivers) {
      if (r.min.y > top || r.max.y < deepest) continue;
      if (r.min.x > c.x + widest || r.max.x < c.x - widest || r.min.z > c.z + widest || r.max.z < c.z - widest)
        continue;
      low = std::min(low, r.min.y);
      high = std::max(high, r.max.y);
    }
    // The limits start crossed and stay so when no receiver passed both tests.
    if (low > high) return false;
    c.low = std::max(low, deepest) - kMargin;
    c.high = std::min(high, top) + kMargin;
    const float height = std::clamp(c.bottom - c.low, 0.0f, Shape::kFadeHeight);
    c.reach = c.radius * (1.0f + Shape::kGrowthPerUnit * height);
    return true;
  };
  // Never ahead of the caster being read, so survivors keep their order and no unread one is
  // overwritten.
  std::size_t kept = 0;
  for (BlobCaster& c : casters)
    if (fits(c)) casters[kept++] = c;
  casters.resize(kept);
}

}  // namespace platform
