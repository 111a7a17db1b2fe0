// ObstacleHandler: sits on the rider. Colliding with an obstacle announces the hit through the
// class-wide event, pushes the rider back, plays the hit effect and costs a piece, or, with an
// empty stack, loses the level with a crash; a fail object loses it at once.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/ObstacleHitEvent.h"

class StackManager;

class ObstacleHandler : public engine::Behaviour, public ObstacleHitEvent {
 public:
  engine::LayerMask obstacleLayer;  // cost a piece
  engine::LayerMask failLayer;      // lose the level at once
  engine::Vector3 hitForce;         // world velocity given to the rider on a hit
  engine::Ref<StackManager> stackManager;
  engine::Ref<engine::Transform> character;  // the rider figure, swapped for a ragdoll on a crash
  engine::Ref<engine::Transform> bike;

  void Start();
  void OnEnable();
  void OnDisable();
  void OnCollisionEnter(const engine::Collision& collision);
  void HitObstacle();

 private:
  void Crash();
  void Prepare();

  engine::Ref<engine::Rigidbody> rb;
  engine::SubscriptionSet events;
};
