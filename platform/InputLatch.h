// A key, button or finger as a backend's input source holds it between two polls, and the keys and
// buttons of a backend together. A press and release that both land between two polls still show
// as held for one frame, or the tap is lost.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/RawInput.h"

namespace platform {

struct InputLatch {
  bool held = false;
  bool pressedSincePoll = false;
  bool releaseAfterPoll = false;

  void Press() {
    held = true;
    pressedSincePoll = true;
    releaseAfterPoll = false;
  }
  void Release() {
    if (pressedSincePoll)
      releaseAfterPoll = true;
    else
      held = false;
  }
  void Polled() {
    if (releaseAfterPoll) held = false;
    pressedSincePoll = releaseAfterPoll = false;
  }
};

/// The keys and mouse buttons of a backend, indexed by key code and button number.
struct HeldKeysAndButtons {
  std::vector<InputLatch> keys = std::vector<InputLatch>(engine::kKeyCodeCount);
  InputLatch mouse[engine::RawInput::kMouseButtons];

  /// Writes what is held into the frame being polled.
  void WriteTo(engine::RawInput& frame) const {
    for (int k = 0; k < engine::kKeyCodeCount; ++k)
      frame.SetKey(static_cast<engine::KeyCode>(k), keys[static_cast<std::size_t>(k)].held);
    for (int b = 0; b < engine::RawInput::kMouseButtons; ++b) frame.mouseButtons[static_cast<std::size_t>(b)] = mouse[b].held;
  }
  void Polled() {
    for (InputLatch& k : keys) k.Polled();
    for (InputLatch& m : mouse) m.Polled();
  }
  void ReleaseAll() {
    for (InputLatch& k : keys) k.Release();
    for (InputLatch& m : mouse) m.Release();
  }
};

}  // namespace platform
