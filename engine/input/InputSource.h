// Where the per-frame input snapshot comes from: the desktop backend's events, a script for
// tests and the bot, or a recording being replayed.
#pragma once

#include "engine/input/RawInput.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Called once per frame before any game code: writes the raw state as of now into `frame`,
  /// which still holds what this source reported last frame. A press and release that both
  /// happen between two polls should be reported as held for one frame, or the press is lost.
  virtual void Poll(RawInput& frame) = 0;
};

}  // namespace engine
