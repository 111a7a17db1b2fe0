// The per-frame input snapshot of one World: rebuilt at the start of every frame from an input
// source, with went-down and went-up derived from the previous frame's raw state.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/RawInput.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualAxis.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

class InputSystem final : public WorldSystem {
 public:
  explicit InputSystem(World& world);

  /// The source polled at the start of every frame; not owned, must outlive its use here.
  /// Without one, nothing is held.
  void SetSource(InputSource* source) { source_ = source; }
  InputSource* source() const { return source_; }

  /// A held left mouse button with no finger down also reads as a touch, so a desktop mouse
  /// drives the touch controls. Fingers always drive the primary pointer.
  bool mouseActsAsTouch = true;

  void BeginFrame() override;

  // ---- the snapshot of this frame ----
  const std::vector<Touch>& touches() const { return touches_; }
  /// Button 0 left (or any finger), 1 right, 2 middle.
  bool PointerHeld(int button) const;
  bool PointerDown(int button) const;
  bool PointerUp(int button) const;
  /// Pixels, y up from the bottom-left; follows the first finger while one is down.
  Vector2 pointerPosition() const { return pointerPosition_; }

  bool KeyHeld(KeyCode key) const { return current_.Key(key); }
  bool KeyDown(KeyCode key) const { return current_.Key(key) && !previous_.Key(key); }
  bool KeyUp(KeyCode key) const { return !current_.Key(key) && previous_.Key(key); }

  /// "Horizontal" or "Vertical", -1..1. An unknown name reads 0 and is reported once.
  float Axis(std::string_view name) const;
  float AxisRaw(std::string_view name) const;
  /// "Jump" (space) or "Dash" (left shift). An unknown name reads false and is reported once.
  bool ButtonHeld(std::string_view name) const;
  bool ButtonDown(std::string_view name) const;
  bool ButtonUp(std::string_view name) const;

  int screenWidth() const { return current_.screenWidth; }
  int screenHeight() const { return current_.screenHeight; }

  /// What the source reported this frame, for recording.
  const RawInput& raw() const { return current_; }

 private:
  void BuildFingers();
  void BuildTouches();
  void BuildPointer();
  const VirtualAxis* FindAxis(std::string_view name) const;
  KeyCode FindButton(std::string_view name) const;
  void ReportUnknown(std::string_view kind, std::string_view name) const;

  World& world_;
  InputSource* source_ = nullptr;
  RawInput current_, previous_;
  // Fingers of this and the previous frame, with the mouse's stand-in finger added.
  std::vector<RawTouch> fingers_, previousFingers_;
  std::vector<Touch> touches_;
  std::array<bool, RawInput::kMouseButtons> pointer_{}, previousPointer_{};
  Vector2 pointerPosition_;
  VirtualAxis horizontal_, vertical_;
  mutable std::vector<std::string> reportedNames_;
};

}  // namespace engine
