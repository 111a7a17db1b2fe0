/*
 * Keeps one held state that the setters change and each poll copies out. While frames are queued,
 * a poll first replaces the held state with the front one, so direct changes made before it are
 * overwritten. The last queued frame stays held once the queue is empty.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::PointerDown(int button) {
  if (button >= 0 && button < RawInput::kMouseButtons) state_.mouseButtons[static_cast<std::size_t>(button)] = true;
}

void ScriptedInput::PointerUp(int button) {
  if (button >= 0 && button < RawInput::kMouseButtons) state_.mouseButtons[static_cast<std::size_t>(button)] = false;
}

// Points into the touch list, so the result holds only until a finger is added or removed.
RawTouch* ScriptedInput::Finger(int fingerId) {
  for (RawTouch& t : state_.touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void ScriptedInput::TouchDown(int fingerId, Vector2 position) {
  if (RawTouch* t = Finger(fingerId)) {
    t->position = position;
    return;
  }
  state_.touches.push_back(RawTouch{fingerId, position, false});
}

void ScriptedInput::MoveTouch(int fingerId, Vector2 position) {
  if (RawTouch* t = Finger(fingerId)) t->position = position;
}

void ScriptedInput::TouchUp(int fingerId) {
  std::erase_if(state_.touches, [fingerId](const RawTouch& t) { return t.fingerId == fingerId; });
}

void ScriptedInput::CancelTouch(int fingerId) {
  if (RawTouch* t = Finger(fingerId)) t->canceled = true;
}

void ScriptedInput::SetScreenSize(int width, int height) {
  state_.screenWidth = std::max(1, width);
  state_.screenHeight = std::max(1, height);
}

void ScriptedInput::ReleaseAll() {
  state_.keys.reset();
  state_.mouseButtons.fill(false);
  state_.touches.clear();
  state_.stick = Vector2::zero();
}

void ScriptedInput::QueueDrag(Vector2 from, Vector2 to, int steps) {
  steps = std::max(1, steps);
  // Building on the last queued frame lets drags follow each other, with keys held there staying
  // held through this one.
  RawInput frame = queue_.empty() ? state_ : queue_.back();
  std::erase_if(frame.touches, [](const RawTouch& t) { return t.fingerId == 0; });
  // Finger 0 goes to the front, which makes it the primary touch and lets the code below reach it
  // through front().
  frame.touches.insert(frame.touches.begin(), RawTouch{0, from, false});
  queue_.push_back(frame);
  // Counts up to steps inclusive, so the last move lands on the target: from x 0 to 90 in 3 steps
  // the frames show 0, 30, 60, 90, and the lift makes five.
  for (int k = 1; k <= steps; ++k) {
    frame.touches.front().position = Vector2::LerpUnclamped(from, to, static_cast<float>(k) / static_cast<float>(steps));
    queue_.push_back(frame);
  }
  frame.touches.erase(frame.touches.begin());
  queue_.push_back(frame);
}

void ScriptedInput::Poll(RawInput& frame) {
  if (!queue_.empty()) {
    state_ = queue_.front();
    queue_.pop_front();
  }
  frame = state_;
  // A canceled finger is reported once; after that it is simply gone.
  std::erase_if(state_.touches, [](const RawTouch& t) { return t.canceled; });
}

}  // namespace engine
