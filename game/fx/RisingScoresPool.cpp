/*
 * Start fills two rings with inactive copies, and Score wakes the oldest copy of each ring it
 * needs. Words and numbers turn separately, so a word does not use up a number.
 */
#include "game/fx/RisingScoresPool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void RisingScoresPool::Awake() {
  if (!ClaimInstance()) return;
}

void RisingScoresPool::Start() {
  scorePool.Reserve(static_cast<std::size_t>(poolSize));
  wordsPool.Reserve(static_cast<std::size_t>(poolSize));
  for (int i = 0; i < poolSize; ++i) {
    AddCopy(scorePool, risingScore.get());
    AddCopy(wordsPool, wordsScore.get());
  }
}

void RisingScoresPool::AddCopy(PoolRing<engine::Ref<RisingText>>& pool, const RisingText* source) {
  if (!source) return;
  RisingText* copy = engine::Instantiate(source, transform());
  copy->gameObject()->SetActive(false);
  pool.Add(copy);
}

void RisingScoresPool::Score(std::int32_t points, engine::Vector3 pos) {
  ++helpCounter;
  // Calls with negative points count too: calls 11, 22 and 33 bring a word.
  if (helpCounter % 11 == 0 && !wordsPool.empty()) {
    if (RisingText* word = wordsPool.Next().get()) word->gameObject()->SetActive(true);
  }
  if (points < 0 || scorePool.empty()) return;
  if (RisingText* number = scorePool.Next().get()) {
    // Position and points must be set before activation, because RisingText reads them in
    // OnEnable.
    number->startPosition = pos;
    number->points = points;
    number->gameObject()->SetActive(true);
  }
}
