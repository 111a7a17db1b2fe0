#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

const RawTouch* FindFinger(const std::vector<RawTouch>& fingers, int fingerId) {
  for (const RawTouch& f : fingers)
    if (f.fingerId == fingerId) return &f;
  return nullptr;
}

float KeyPair(const RawInput& in, KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
  float value = 0.0f;
  if (in.Key(positive) || in.Key(positiveAlt)) value += 1.0f;
  if (in.Key(negative) || in.Key(negativeAlt)) value -= 1.0f;
  return value;
}

bool ValidButton(int button) { return button >= 0 && button < RawInput::kMouseButtons; }

}  // namespace

// Room for every finger of two hands, in each list a frame copies fingers through, so that a
// finger coming down in play finds its place already made.
constexpr std::size_t kFingersKeptRoomFor = 10;

InputSystem::InputSystem(World& world) : world_(world) {
  for (auto* fingers : {&current_.touches, &previous_.touches, &fingers_, &previousFingers_})
    fingers->reserve(kFingersKeptRoomFor);
  touches_.reserve(kFingersKeptRoomFor);
}

void InputSystem::BeginFrame() {
  std::swap(previous_, current_);
  current_ = previous_;  // a source that reports only changes starts from last frame's state
  if (source_) {
    source_->Poll(current_);
  } else {
    current_.keys.reset();
    current_.mouseButtons.fill(false);
    current_.touches.clear();
    current_.stick = Vector2::zero();
  }

  BuildFingers();
  BuildTouches();
  BuildPointer();

  // The clock still holds the previous frame here: its length is the time since the last snapshot.
  const float elapsed = world_.clock().unscaledDeltaTime;
  horizontal_.Advance(KeyPair(current_, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D),
                      current_.stick.x, elapsed);
  vertical_.Advance(KeyPair(current_, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W),
                    current_.stick.y, elapsed);
}

void InputSystem::BuildFingers() {
  std::swap(previousFingers_, fingers_);
  fingers_.clear();
  for (const RawTouch& t : current_.touches)
    if (!FindFinger(fingers_, t.fingerId)) fingers_.push_back(t);  // a duplicate id would read as two fingers
  if (mouseActsAsTouch && fingers_.empty() && current_.mouseButtons[0])
    fingers_.push_back(RawTouch{Touch::kMouseFingerId, current_.mousePosition, false});
}

void InputSystem::BuildTouches() {
  touches_.clear();
  for (const RawTouch& f : fingers_) {
    const RawTouch* before = FindFinger(previousFingers_, f.fingerId);
    if (before && before->canceled) continue;  // already reported as canceled
    Touch t;
    t.fingerId = f.fingerId;
    t.position = f.position;
    t.deltaPosition = before ? f.position - before->position : Vector2::zero();
    if (f.canceled) {
      t.phase = TouchPhase::Canceled;
    } else if (!before) {
      t.phase = TouchPhase::Began;
    } else {
      // Exact comparison: any movement at all counts, however small.
      t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
  // Fingers lifted since the last frame show once more, where they were last seen.
  for (const RawTouch& before : previousFingers_) {
    if (before.canceled || FindFinger(fingers_, before.fingerId)) continue;
    touches_.push_back(Touch{before.fingerId, before.position, Vector2::zero(), TouchPhase::Ended});
  }
}

void InputSystem::BuildPointer() {
  previousPointer_ = pointer_;
  const RawTouch* finger = nullptr;
  for (const RawTouch& f : fingers_)
    if (!f.canceled) {
      finger = &f;
      break;
    }
  pointer_ = current_.mouseButtons;
  if (finger) pointer_[0] = true;

  // Without a finger the pointer follows the mouse only when the mouse does something, so on a
  // touch screen it stays where the last finger lifted.
  const bool mouseActive = current_.mousePosition.x != previous_.mousePosition.x ||
                           current_.mousePosition.y != previous_.mousePosition.y ||
                           std::find(current_.mouseButtons.begin(), current_.mouseButtons.end(), true) !=
                               current_.mouseButtons.end();
  if (finger) {
    pointerPosition_ = finger->position;
  } else if (mouseActive) {
    pointerPosition_ = current_.mousePosition;
  }
}

bool InputSystem::PointerHeld(int button) const { return ValidButton(button) && pointer_[button]; }

bool InputSystem::PointerDown(int button) const {
  return ValidButton(button) && pointer_[button] && !previousPointer_[button];
}

bool InputSystem::PointerUp(int button) const {
  return ValidButton(button) && !pointer_[button] && previousPointer_[button];
}

const VirtualAxis* InputSystem::FindAxis(std::string_view name) const {
  if (name == "Horizontal") return &horizontal_;
  if (name == "Vertical") return &vertical_;
  ReportUnknown("axis", name);
  return nullptr;
}

float InputSystem::Axis(std::string_view name) const {
  const VirtualAxis* axis = FindAxis(name);
  return axis ? axis->value() : 0.0f;
}

float InputSystem::AxisRaw(std::string_view name) const {
  const VirtualAxis* axis = FindAxis(name);
  return axis ? axis->raw() : 0.0f;
}

KeyCode InputSystem::FindButton(std::string_view name) const {
  if (name == "Jump") return KeyCode::Space;
  if (name == "Dash") return KeyCode::LeftShift;
  ReportUnknown("button", name);
  return KeyCode::None;
}

bool InputSystem::ButtonHeld(std::string_view name) const { return KeyHeld(FindButton(name)); }
bool InputSystem::ButtonDown(std::string_view name) const { return KeyDown(FindButton(name)); }
bool InputSystem::ButtonUp(std::string_view name) const { return KeyUp(FindButton(name)); }

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) const {
  std::string key = std::string(kind) + ":" + std::string(name);
  if (std::find(reportedNames_.begin(), reportedNames_.end(), key) != reportedNames_.end()) return;
  reportedNames_.push_back(key);
  Log::Error("Input: unknown " + std::string(kind) + " \"" + std::string(name) + "\" (reads as not pressed)");
}

}  // namespace engine
