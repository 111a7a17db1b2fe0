// A named input axis made of a key pair and a stick axis: the key part glides toward its raw
// value and back to rest, the stick part passes through beyond a dead zone.
#pragma once

namespace engine {

class VirtualAxis {
 public:
  struct Settings {
    float sensitivity = 3.0f;  // units per second toward a held key's value
    float gravity = 3.0f;      // units per second back to 0 once the keys are released
    float deadZone = 0.19f;    // stick values smaller than this read 0
    bool snap = true;          // reversing direction starts from 0 instead of gliding through it
  };

  VirtualAxis() = default;
  explicit VirtualAxis(Settings settings) : settings_(settings) {}

  /// Takes this frame's raw values: keys -1, 0 or 1 and the stick -1..1; `seconds` is the time
  /// since the previous frame.
  void Advance(float keys, float stick, float seconds);
  void Reset();

  /// Smoothed value, -1..1.
  float value() const;
  /// Unsmoothed value, -1..1.
  float raw() const;

 private:
  Settings settings_;
  float keyValue_ = 0.0f;
  float keyRaw_ = 0.0f;
  float stick_ = 0.0f;
};

}  // namespace engine
