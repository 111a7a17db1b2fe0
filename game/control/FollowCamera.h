// FollowCamera: keeps the camera behind and above the rider, looking ahead along the track. The
// rider's height and sideways moves are followed with a lag, so that flight reads as rising on
// screen without the view lurching; forward motion is followed exactly, so the rider never
// drifts out of frame. A tall stack in front of the rider would hide the track ahead, so the
// camera climbs until the track `seeAhead` units ahead shows over the top of `keepInView`.
// Put it on a rig with the camera as a child, free for shakes.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class FollowCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0.0f, 7.0f, -10.0f};  // from the rider's (smoothed) place
  float lookAhead = 8.0f;      // how far ahead of the rider the view aims, along the track
  float lookHeight = 1.5f;     // height of that aim above the rider
  float sideFollow = 0.6f;     // share of the rider's sideways offset that the camera follows
  float heightLag = 0.45f;     // seconds in which the camera makes up about two thirds of a height change
  float sideLag = 0.25f;       // the same for sideways moves
  engine::Ref<engine::Transform> keepInView;  // the top of what the rider carries (the stack's topper)
  float seeAhead = 20.0f;      // distance ahead of the rider at which the track must show over it
  float clearance = 0.5f;      // how far above its top the line of sight passes
  float maxClimb = 30.0f;      // the most the camera climbs above `offset`

  void OnEnable();
  void OnDisable();
  void LateUpdate();

  /// Puts the camera at its place for the rider's current position at once.
  void Snap();

 private:
  void Place();
  float ClimbNeeded() const;

  engine::Vector3 followed;  // the smoothed rider position
  float climb = 0.0f;        // the smoothed height added to `offset`
  engine::SubscriptionSet events;
};
