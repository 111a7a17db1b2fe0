/*
 * The score and the near-miss multiplier are cleared together by the OnPrepareLevel event, and
 * each change of the score is copied to the label. AddScore leaves the multiplier alone, so it
 * keeps growing until the next level is prepared.
 */
#include "game/fx/ScoreCounter.h"

#include <string>

void ScoreCounter::Start() { game = GameManager::Instance; }

void ScoreCounter::OnEnable() {
  // Clearing first keeps a component enabled twice from being called twice.
  events.Clear();
  events.Subscribe(GameManager::OnPrepareLevel, this, &ScoreCounter::OnPrepareLevel);
}

void ScoreCounter::OnDisable() { events.Clear(); }

void ScoreCounter::OnPrepareLevel() {
  nearMissMulti = 0;
  score = 0;
  if (scoreText) {
    scoreText->text.clear();
    scoreText->gameObject()->SetActive(true);
  }
  for (const engine::Ref<engine::GameObject>& label : extraScore)
    if (label) label->SetActive(false);
}

bool ScoreCounter::Playing() const {
  // Scoring can come before Start has filled game, so the instance is looked up directly then.
  const GameManager* g = game ? game.get() : GameManager::Instance.get();
  return g && !g->gameOver;
}

void ScoreCounter::AddScore(int m) {
  if (!Playing()) return;
  score += m;
  if (scoreText) scoreText->text = std::to_string(score);
}

void ScoreCounter::ExtraScore(int m, bool /*showTxt*/) {
  if (!Playing()) return;
  nearMissMulti += 1;
  // The multiplier was raised first: with m = 5, three near misses earn 5, 10 and 15.
  const std::int32_t bonus = m * nearMissMulti;
  if (!extraScore.empty() && extraScore.front()) {
    if (auto* label = extraScore.front()->GetComponent<engine::Text>()) label->text = "+" + std::to_string(bonus);
    extraScore.front()->SetActive(true);
  }
  score += bonus;
  if (scoreText) scoreText->text = std::to_string(score);
}
