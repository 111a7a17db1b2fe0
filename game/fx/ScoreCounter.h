// ScoreCounter: a per-level point score on a HUD label, with a growing bonus label for
// consecutive near misses. Cleared whenever a level is prepared; scores nothing once it is over.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

class ScoreCounter : public engine::Behaviour {
 public:
  std::int32_t score = 0;
  engine::Ref<engine::Text> scoreText;
  /// Bonus labels: all hidden on preparation, only the first is written and shown.
  std::vector<engine::Ref<engine::GameObject>> extraScore;

  void Start();
  void OnEnable();
  void OnDisable();

  void AddScore(int m);
  /// A near miss earns `m` times the number of near misses so far in this level.
  void ExtraScore(int m, bool showTxt);

 private:
  void OnPrepareLevel();
  bool Playing() const;

  engine::Ref<GameManager> game;
  std::int32_t nearMissMulti = 0;
  engine::SubscriptionSet events;
};
