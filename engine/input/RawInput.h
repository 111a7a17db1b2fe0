// What an input source reports once per frame: the raw state of keys, pointer buttons, fingers
// and the stick. Positions are pixels with y up from the bottom-left corner of the screen.
#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A finger on the screen as the source sees it now.
struct RawTouch {
  int fingerId = 0;
  Vector2 position;
  /// The system took the finger away (a call, a gesture of the OS): reported once with this set,
  /// then left out; the touch reads Canceled instead of Ended.
  bool canceled = false;
};

struct RawInput {
  static constexpr int kMouseButtons = 3;  // left, right, middle

  std::bitset<kKeyCodeCount> keys;
  std::array<bool, kMouseButtons> mouseButtons{};
  Vector2 mousePosition;
  /// Fingers down now, in the order the source knows them; the first one is the primary touch.
  std::vector<RawTouch> touches;
  /// Game controller or on-screen stick, each axis -1..1.
  Vector2 stick;
  int screenWidth = 1080;
  int screenHeight = 1920;

  bool Key(KeyCode key) const { return key != KeyCode::None && keys.test(static_cast<std::size_t>(key)); }
  void SetKey(KeyCode key, bool held) {
    if (key != KeyCode::None && key != KeyCode::Count) keys.set(static_cast<std::size_t>(key), held);
  }
};

}  // namespace engine
