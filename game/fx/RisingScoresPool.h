// RisingScoresPool: the single pool of floating score texts, with a word text on every eleventh
// request. Filled before the first frame; requests reuse the oldest text.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/fx/PoolRing.h"
#include "game/fx/RisingText.h"

/// The first pool created; a later one destroys its own object.
class RisingScoresPool : public engine::Behaviour,
                         public engine::SingleInstance<RisingScoresPool, engine::InstancePolicy::KeepFirst> {
 public:
  engine::Ref<RisingText> risingScore;
  engine::Ref<RisingText> wordsScore;

  void Awake();
  void Start();
  /// A floating number at pos (none for negative points); every eleventh call also a word.
  void Score(std::int32_t points, engine::Vector3 pos);

  const PoolRing<engine::Ref<RisingText>>& scores() const { return scorePool; }
  const PoolRing<engine::Ref<RisingText>>& wordTexts() const { return wordsPool; }

 private:
  void AddCopy(PoolRing<engine::Ref<RisingText>>& pool, const RisingText* source);

  PoolRing<engine::Ref<RisingText>> scorePool;
  PoolRing<engine::Ref<RisingText>> wordsPool;
  std::int32_t poolSize = 100;
  std::int32_t helpCounter = 0;
};
