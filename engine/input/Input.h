// Input as game code reads it: the current World's snapshot of touches, the primary pointer,
// keys, axes and buttons. Everything reads as released when there is no World.
#pragma once

#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
 public:
  // ---- touches: fingers down this frame, plus those that lifted or were canceled since the last ----
  static int touchCount();
  /// The touch at `index` (0 is the primary one); a default Touch when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // ---- the primary pointer: button 0 left (or a finger), 1 right, 2 middle ----
  static bool GetMouseButton(int button);
  /// True only in the frame the button went down.
  static bool GetMouseButtonDown(int button);
  /// True only in the frame the button went up.
  static bool GetMouseButtonUp(int button);
  /// Pixels, y up from the bottom-left corner of the screen.
  static Vector2 mousePosition();

  // ---- keys ----
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // ---- axes "Horizontal" (arrows, A/D, stick x) and "Vertical" (arrows, W/S, stick y), -1..1 ----
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);

  // ---- buttons "Jump" (space) and "Dash" (left shift) ----
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName);
};

/// The screen in pixels, as the input source reports it.
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
