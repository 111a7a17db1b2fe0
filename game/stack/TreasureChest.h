// TreasureChest: a chest on the track that, when the rider reaches it during play, awards its
// coins, wins the level and opens.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/scene/Ref.h"
#include "game/core/GameManager.h"

class TreasureChest : public engine::Behaviour {
 public:
  static constexpr const char* openKey = "open";  // the controller's bool parameter

  engine::Ref<engine::Animator> anim;
  std::int32_t amountOfCoins = 0;

  void Start();
  void OnTriggerEnter(engine::Collider* other);

 private:
  void OpenChest();

  engine::Ref<GameManager> game;
};
