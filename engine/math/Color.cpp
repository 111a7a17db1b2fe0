/*
 * Converts between RGB and HSV by cutting the hue circle into six sectors, with red at 0, green at
 * 2 and blue at 4. The largest channel decides the sector one way, and the sector decides the
 * channel order on the way back.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float max = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
  float min = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
  float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == c.r) {
    sector = (c.g - c.b) / delta;
    // More blue than green falls below 0 and wraps: magenta (1, 0, 1) gives -1, then 5, a hue of
    // 5/6.
    if (sector < 0.0f) sector += 6.0f;
  } else if (max == c.g) {
    sector = 2.0f + (c.b - c.r) / delta;
  } else {
    sector = 4.0f + (c.r - c.g) / delta;
  }
  h = sector / 6.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  // Subtracting the floor wraps negative hues as well: -0.25 becomes 0.75, scaled 4.5, so sector 4
  // with f at 0.5.
  float scaled = (h - std::floor(h)) * 6.0f;
  int sector = static_cast<int>(std::floor(scaled));
  // A hue a hair below a whole number wraps to exactly 6 in float: that is hue 0, not sector 6.
  if (sector >= 6) {
    scaled = 0.0f;
    sector = 0;
  }
  float f = scaled - static_cast<float>(sector);
  float p = v * (1.0f - s);
  float q = v * (1.0f - s * f);
  float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

}  // namespace engine
