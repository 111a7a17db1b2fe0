// Canvas: the root of a screen-space UI laid out in panel units on a 1080 x 1920 portrait
// reference, scaled to the screen; canvases with a higher sorting order draw over the others.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

class Canvas : public Behaviour {
 public:
  static constexpr Vector2 kReferenceResolution = {1080.0f, 1920.0f};

  int sortingOrder = 0;
  /// How the scale follows the screen: 0 matches the width to the reference, 1 the height,
  /// values between blend the two (geometrically).
  float matchWidthOrHeight = 0.5f;

  /// Pixels per panel unit on a screen of `screen` pixels.
  float scaleFactor(Vector2 screen) const;
  float scaleFactor() const { return scaleFactor(screenSize()); }
  /// The canvas' size in panel units: the screen divided by the scale factor.
  Vector2 panelSize(Vector2 screen) const;
  Vector2 panelSize() const { return panelSize(screenSize()); }
  /// The screen in pixels, from the input source.
  static Vector2 screenSize();

  /// Active, enabled graphics below this canvas in drawing order: back to front.
  void CollectGraphics(std::vector<Graphic*>& out) const;

  void OnEnable();
  void OnDisable();
};

}  // namespace engine
