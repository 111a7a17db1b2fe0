// ScaleUpOnEnable: a pop-in played on every enable: after an optional delay the object swells to
// a peak and settles back (or vanishes, for pooled pop-ups), optionally kicking a rigid body.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ScaleUpOnEnable : public engine::Behaviour {
 public:
  engine::Vector3 force;  // velocity change given to rb at the end
  float _maxScale = 1.7f;  // peak, times the base scale
  float startScale = 0.0f;
  bool stayThick = false;
  engine::Ref<engine::Rigidbody> rb;
  float m_speed = -1.0f;  // above 0 it replaces the default speed
  float delayTimer = 0.0f;  // seconds of game time
  bool dontUseStartScale = false;
  bool disable = false;  // vanish and deactivate at the end, ready for reuse from a pool

  void Awake();
  void OnEnable();
  void OnDisable();
  /// Plays the pop again; the run can be stopped by disabling.
  void Scale();

 private:
  engine::Routine ScaleUpDown();

  float _minScale = 1.0f;
  float scaleSpeed = 8.0f;  // base scales per second
  engine::FixedStep waitFrame;
  engine::Coroutine coro;
  engine::Vector3 scaleVector;
};
