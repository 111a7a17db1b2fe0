// Image: a UI rectangle showing a sprite or a plain colour; a filled image shows only a share of
// itself (fillAmount 0..1) cut horizontally, vertically or as a pie.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  /// Null draws the colour alone.
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
  /// the top. Radial: the start angle, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// The shown share; values outside 0..1 act as the nearest end.
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// The share actually drawn: fillAmount clamped for a filled image, 1 for a simple one.
  float shownFraction() const { return type == ImageType::Filled ? Mathf::Clamp01(fillAmount) : 1.0f; }
};

}  // namespace engine
