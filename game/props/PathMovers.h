// Props that travel back and forth on their own: between two boundary objects, or sideways
// along the world x axis around where they started.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class MoveBetweenPoints : public engine::Behaviour {
 public:
  float moveSpeed = 1.0f;  // path per second: a trip there and back takes 2 / moveSpeed seconds
  bool randomStart = false;
  engine::Ref<engine::Transform> leftBoundary, rightBoundary;  // read every frame, so they may move
  engine::LayerMask stopLayer;  // touching one of these stops the mover for good

  void OnEnable();
  void OnDisable();
  void Start();
  void Update();
  void OnCollisionEnter(const engine::Collision& collision);

 private:
  void LevelEnd();
  void PlaceAt(float fraction);

  float t = 0.0f;
  engine::SubscriptionSet events;
};

class MovingPlatform : public engine::Behaviour {
 public:
  float speed = 0.0f;  // units per second; below 1 a random speed from 1 to 15 is drawn

  void Start();
  void Update();

 private:
  engine::Vector3 movingVector{1, 0, 0};
  int maxDeltaMovement = 6;  // the farthest it goes from its start along world x
  engine::Vector3 startPosition;
  float _speed = 0.0f;
};
