// RectTransform: a UI element's rectangle inside its parent's, in panel units: anchors and pivot
// as fractions, a size delta, and the anchored position, which is the Transform's local x and y.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

/// An axis-aligned rectangle; y grows upward.
struct Rect {
  Vector2 min;
  Vector2 max;

  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  /// Fractions of the parent's rectangle the element's corners hang from; equal for a fixed size.
  Vector2 anchorMin = {0.5f, 0.5f};
  Vector2 anchorMax = {0.5f, 0.5f};
  /// The point of the element, as fractions of its size, that sits at the anchored position.
  Vector2 pivot = {0.5f, 0.5f};
  /// Size beyond the anchors' span, in panel units (the whole size when the anchors meet).
  Vector2 sizeDelta = {100.0f, 100.0f};

  /// The pivot's offset from its anchor point in the parent, panel units: the local position's x, y.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  /// The element's rectangle around its own pivot, in its own (unscaled) units.
  Rect rect() const;
  /// Where the element lies on its canvas, in panel units from the canvas' bottom-left corner,
  /// with the scales of it and its parents applied (rotations are ignored).
  Rect PanelRect() const;
  /// The same in screen pixels, y up from the bottom left.
  Rect ScreenRect() const;
  /// A screen pixel in the element's own units, relative to its pivot.
  Vector2 ScreenToLocal(Vector2 screenPoint) const;

  /// The root canvas above the element, or null.
  Canvas* canvas() const;
};

}  // namespace engine
