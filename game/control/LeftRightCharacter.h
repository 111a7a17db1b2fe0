// LeftRightCharacter: moves the rider sideways under the finger while the forward motion carries
// it along. Either shifts it directly by the finger's movement, or turns the movement into a
// decaying sideways speed that slides the rider around the inside of a pipe. After every frame
// it keeps the rider inside its band; each level preparation puts it back where it started.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

enum class Movement : std::int32_t { SlidePipe = 0, TranslateSwipe = 1 };

class LeftRightCharacter : public engine::Behaviour {
 public:
  bool m_levelEnding = false;      // cleared by Prepare; nothing reads it
  float xConstraint = 0.0f;        // half-width of the band in TranslateSwipe mode, parent's units
  engine::LayerMask obstacleLayer; // kept for scenes that set them
  engine::LayerMask levelEndLayer;
  engine::LayerMask pipeLayer;     // the pipe surfaces SlidePipe mode slides on
  engine::Vector3 offset;          // y: the rider's height above the pipe surface
  float force = 0.0f;              // finger pixels to movement
  float dampingForce = 0.0f;       // gain of the finger and of the wall pull in SlidePipe mode
  Movement currentMovement = Movement::SlidePipe;

  void OnEnable();
  void OnDisable();
  void Update();
  void LateUpdate();

  void LevelWin() {}
  void Prepare();
  /// Turns the rider's up axis toward `up` over a few frames.
  engine::Routine SetUpVector(engine::Vector3 up);

  /// The half-width in force: 16 in a pipe, `xConstraint` otherwise.
  float bandHalfWidth() const { return _xConstraint; }
  /// The sideways speed of SlidePipe mode, units per second.
  float sidewaysSpeed() const { return _x; }

 private:
  void SlideInPipe(float a, float dt);

  float _xConstraint = 0.0f;
  engine::Vector3 startPos{1.0f, 1.0f, 1.0f};  // (1, 1, 1) until the first Prepare records it
  float _x = 0.0f;
  engine::EndOfFrame waitFrame;
  engine::SubscriptionSet events;
};
