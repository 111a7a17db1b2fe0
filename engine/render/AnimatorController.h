// AnimatorController: a data asset mapping animator parameters to simple procedural motions of
// the animator's object or its children: spinning, turning to an angle (a lid), a pose change.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class MotionKind {
  Spin,    // turn about `axis` at `speed` degrees per second, for wheels and pedals
  Rotate,  // turn about `axis` by `angle` degrees from the rest pose, for lids and doors
  Pose,    // move by `position`, turn by `eulerAngles` and scale by `scale` from the rest pose
  Swing,   // rock about `axis` up to `angle` degrees each way, a full sway per 360 / `speed` seconds
};

struct AnimatorMotion {
  /// The bool, int or trigger parameter that drives the motion.
  std::string parameter = {};
  /// The parameter value that switches the motion on: 1 (true) or 0 (false) for a bool, any
  /// number for an int. A trigger switches its motions on for good and is used up.
  int value = 1;
  MotionKind kind = MotionKind::Rotate;
  /// Child path from the animator's object ("Lid", "Bike/Pedals"); empty for the object itself.
  std::string target = {};
  Vector3 axis = Vector3::up();
  float angle = 90.0f;
  float speed = 360.0f;  // degrees per second of a spin, or of a swing's phase
  Vector3 position = {};
  Vector3 eulerAngles = {};
  Vector3 scale = Vector3::one();
  /// Seconds to blend fully on or off; 0 switches at once.
  float blendTime = 0.25f;
};

struct AnimatorController {
  std::vector<AnimatorMotion> motions;
};

}  // namespace engine
