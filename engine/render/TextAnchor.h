// TextAnchor: where a block of text sits relative to its position (3D labels) or inside its
// rectangle (UI text), as one of nine points of a 3 x 3 grid.
#pragma once

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// Horizontal part of an anchor: 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// Vertical part of an anchor: 0 bottom, 0.5 middle, 1 top.
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
