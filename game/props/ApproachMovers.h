// Props that ease toward a goal: to a target once told to, hiding things on arrival; or up by a
// set height from wherever they were enabled.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class MoveToTarget : public engine::Behaviour {
 public:
  bool stayActive = false;  // whether the object stays active on arrival
  engine::Ref<engine::Transform> target;  // required
  bool move = false;        // moving now
  float speed = 0.0f;       // approach rate per second
  std::vector<engine::Ref<engine::GameObject>> disableOnReach;

  /// Starts the glide: for buttons, animation events and other scene events.
  void MoveObject();
  void Update();
};

class MoveUp : public engine::Behaviour {
 public:
  float dy = 0.0f;         // units to rise
  float moveSpeed = 1.0f;  // approach rate per second

  /// Enabling it again after it has risen makes it rise again from there.
  void OnEnable();
  void Update();

 private:
  engine::Vector3 startPos;
};
