// Cream: the trail a flying rider lays. A copy of the trail template holds a chain of jointed
// bones; those not yet laid wait at the nozzle, each laid bone moves under physics from then on.
// Laying the last bone announces it, so the rider can release this copy and start a fresh one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/RecycledStorage.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

/// The signature of OnCreamLastBone: no arguments, no result.
using CreamDelegate = void();
using CreamEvent = engine::Event<>;

class Cream : public engine::Behaviour {
 public:
  /// Raised once per copy, when its last bone is laid.
  static CreamEvent OnCreamLastBone;

  /// The chain, bone 0 first; each bone has a rigid body, each from bone 1 on a joint. In recycled
  /// storage: every flight copies it with its trail.
  std::vector<engine::Ref<engine::Transform>, engine::RecycledAllocator<engine::Ref<engine::Transform>>> bones;
  /// The nozzle the unlaid bones sit at; empty once the copy is released.
  engine::Ref<engine::Transform> creamPosition;
  float minDistance = 0.0f;  // kept for scenes that set them; the trail does not use them
  float followSpeed = 0.0f;
  engine::Ref<engine::Transform> target;

  void Update();

  /// Lays the next bone; it already sits at the nozzle, so `pos` is not needed.
  void EnableNextBone(engine::Vector3 pos);
  /// Lets the trail fall free and removes it 2 seconds later.
  void EnableAll();
  /// Lays every bone at once, each joined to the one before as laying it joins it: the most of
  /// the world's storage a copy can take.
  void LayEveryBone();
  void SetPos(engine::Transform* /*currentBody*/, engine::Transform* /*prevBody*/) {}

  /// Bones laid so far, which is also the index of the next one.
  std::int32_t laidBones() const { return currentIndex; }

 private:
  std::int32_t currentIndex = 0;
  // Every joint from the first unlaid bone on has been linked to its previous bone; a link only
  // ever empties when that bone's body is gone, and then there is nothing to link it to.
  bool jointsLinked = false;
};
