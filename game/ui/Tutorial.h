// Tutorial: a trigger volume in the first level's layout that teaches holding and releasing the
// pointer by freezing the game with a hint. From the second level on it removes itself and shows
// the extended layout instead.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/core/Player.h"

class Tutorial : public engine::Behaviour {
 public:
  engine::LayerMask playerLayer;  // layers that count as the rider
  engine::Ref<Player> player;     // replaced by the scene's first Player before the first frame
  engine::Ref<engine::GameObject> hintText;     // shown while the game waits for a touch
  engine::Ref<engine::GameObject> releaseHint;  // shown while the game waits for the touch to end
  engine::Ref<engine::GameObject> meta;         // the short layout's finish
  engine::Ref<engine::GameObject> extended;     // the rest of the layout, from the second level on
  engine::Ref<engine::Collider> coll;           // the volume itself

  void Start();
  void Update();
  void OnTriggerStay(engine::Collider* other);
  void OnTriggerExit(engine::Collider* other);

 private:
  void Extend();
  bool IsRider(const engine::Collider* other) const;

  bool checkRelease = false;  // the rider has left the volume
  float timer = 0.0f;         // game time since it left
};
