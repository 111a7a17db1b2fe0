// An input source driven by code: tests and the bot set keys, pointer and fingers directly,
// or queue whole frames that are played back one per frame.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  // ---- the held state: it stays as set until changed ----
  void SetPointerPosition(Vector2 pixels) { state_.mousePosition = pixels; }
  void PointerDown(int button = 0);
  void PointerUp(int button = 0);
  void SetKey(KeyCode key, bool held) { state_.SetKey(key, held); }
  void TouchDown(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  void TouchUp(int fingerId);
  /// The finger is reported canceled in the next frame and gone after it.
  void CancelTouch(int fingerId);
  void SetStick(Vector2 value) { state_.stick = value; }
  void SetScreenSize(int width, int height);
  /// Releases every key, button, finger and the stick; keeps the pointer position and screen size.
  void ReleaseAll();
  RawInput& state() { return state_; }

  // ---- scripted frames: each poll makes the next queued frame the held state ----
  void Enqueue(const RawInput& frame) { queue_.push_back(frame); }
  /// Finger 0 comes down at `from`, moves to `to` in `steps` equal steps (one per frame), then
  /// lifts in the frame after: steps + 2 frames in all, built on the last queued state.
  void QueueDrag(Vector2 from, Vector2 to, int steps);
  std::size_t queuedFrames() const { return queue_.size(); }

  void Poll(RawInput& frame) override;

 private:
  RawTouch* Finger(int fingerId);

  RawInput state_;
  std::deque<RawInput> queue_;
};

}  // namespace engine
