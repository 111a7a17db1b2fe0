// MultiplyGate: a gate across the track captioned "+n" or "-n". The rider passing it adds or
// removes n stack pieces; a gate works once. A minus gate never loses the level.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

enum class Signum : std::int32_t { Plus = 0, Minus = 1 };

class MultiplyGate : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> plusSprite;   // shown for a plus gate
  engine::Ref<engine::GameObject> minusSprite;  // shown otherwise
  engine::Ref<engine::TextMesh> text;
  std::int32_t amount = 0;
  Signum signum = Signum::Plus;
  engine::LayerMask playerLayer;

  void Awake();
  void OnTriggerEnter(engine::Collider* other);
  /// Writes the caption and shows the frame of the gate's sign.
  void SetText();
  void Sum();

 private:
  engine::Ref<engine::Collider> coll;
};
