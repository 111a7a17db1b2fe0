// One finger on the screen as the game sees it in this frame.
// Positions and movements are pixels with y up from the bottom-left corner of the screen.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  /// The finger that a mouse stands in for while its left button is held and no finger is down.
  static constexpr int kMouseFingerId = -1;

  int fingerId = 0;
  Vector2 position;
  /// Movement since the previous frame; zero in the frame the finger comes down or lifts.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
