// SnakeParts: moves a chain of objects so that each follows the one before it at a set spacing,
// like the segments of a snake or an arm. Part 0 leads and is moved by something else.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class SnakeParts : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> targetPart;  // kept for scenes that set it
  engine::Ref<engine::GameObject> firstPart;   // where the last part is brought back to
  /// A part moves while its squared distance to its predecessor exceeds this, toward the point this far from itself.
  float minDistance = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> _allBodyParts;
  float lastBoneSpeed = 0.0f;   // kept for scenes that set them
  float armShrinkSpeed = 0.0f;
  float followSpeed = 0.0f;     // how fast a part closes on its target, per second
  engine::Vector3 offset{0.0f, 0.0f, 0.6f};
  engine::Ref<engine::GameObject> allParts;  // the container, kept active

  void Awake();
  void OnEnable();
  void OnDisable();
  void Update();

  void SetPos(engine::GameObject* current, engine::GameObject* previous);

 private:
  void OnPrepareLevel();
  void ResetLastPart();

  std::int32_t amount = 0;  // index of the last part
  engine::SubscriptionSet events;
};
