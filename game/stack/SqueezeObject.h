// SqueezeObject: a piece lying on the track. The rider touching it makes the piece pop and slide
// into its target, then hands it to a pooled magnet copy that pulls it into the stack.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/stack/MeshDeformer.h"

class SqueezeObject : public engine::Behaviour {
 public:
  engine::LayerMask characterLayer;
  engine::Ref<engine::Transform> collectible;  // the visible piece
  engine::Ref<engine::Transform> target;       // where it slides to; the pickup effect plays there
  engine::Ref<MeshDeformer> meshDeformer;
  float force = 50.0f;

  void Awake();
  void OnTriggerStay(engine::Collider* other);

  bool squeezed() const { return m_Squeezed; }

 private:
  engine::Routine MoveToTarget();
  void WobbleEffect(engine::Vector3 position);

  bool m_Squeezed = false;
  float moveSpeed = 0.1f;  // share of the remaining way covered per frame
  engine::EndOfFrame waitFrame;
};
