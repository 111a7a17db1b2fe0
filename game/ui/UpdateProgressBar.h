// UpdateProgressBar: the in-play progress bar. Sits on the rider (or on something moving with it)
// and fills as the squared distance to the object tagged "LevelEnding" shrinks.
#pragma once

#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"

class UpdateProgressBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> progressFillbar;

  void OnEnable();
  void OnDisable();
  void Start();
  void Update();
  /// Empties the bar and looks for the level's end; called at every level start.
  void PrepareLevel();

 private:
  engine::Ref<GameManager> game;
  engine::Ref<engine::Transform> meta;  // the level's end
  engine::Ref<engine::Transform> playerCharacter;
  float startDistance = 0.0f;  // squared distance to the end when the level started
  float m_timer = 0.0f;        // since the last search for the end
  engine::SubscriptionSet events;
};
