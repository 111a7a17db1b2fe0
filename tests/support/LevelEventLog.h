// A component that records every raise of the six level events in order, for tests of the level
// flow; add it to any scene that has a GameManager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "game/core/GameManager.h"

namespace game_testing {

/// Records every raise of the six level events in order. `onRaise` may look at the scene at that
/// moment.
class LevelEventLog : public engine::Behaviour {
 public:
  std::vector<std::string> raised;
  std::function<void(const std::string&)> onRaise;

  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& r : raised) n += r == name;
    return n;
  }

  void OnEnable() {
    events_.Subscribe(GameManager::OnNextLevel, this, &LevelEventLog::NextLevel);
    events_.Subscribe(GameManager::OnPrepareLevel, this, &LevelEventLog::PrepareLevel);
    events_.Subscribe(GameManager::OnLevelWin, this, &LevelEventLog::LevelWin);
    events_.Subscribe(GameManager::OnLevelEnd, this, &LevelEventLog::LevelEnd);
    events_.Subscribe(GameManager::OnLevelFail, this, &LevelEventLog::LevelFail);
    events_.Subscribe(GameManager::OnCollectCoin, this, &LevelEventLog::CollectCoin);
  }
  void OnDisable() { events_.Clear(); }

 private:
  void Note(const std::string& name) {
    raised.push_back(name);
    if (onRaise) onRaise(name);
  }
  void NextLevel() { Note("OnNextLevel"); }
  void PrepareLevel() { Note("OnPrepareLevel"); }
  void LevelWin() { Note("OnLevelWin"); }
  void LevelEnd() { Note("OnLevelEnd"); }
  void LevelFail() { Note("OnLevelFail"); }
  void CollectCoin() { Note("OnCollectCoin"); }

  engine::SubscriptionSet events_;
};

}  // namespace game_testing
