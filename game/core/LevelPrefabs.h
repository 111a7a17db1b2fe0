// LevelPrefabs: the level catalogue. On every OnPrepareLevel it picks the record for the
// profile's level (tutorial records first, then the regular ones in a loop), replaces the spawned
// layout and track with fresh copies, and applies the record's sky and fog.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/Transform.h"
#include "game/core/Player.h"
#include "game/core/ScriptableLevelPrefabs.h"

using LevelRecords = std::vector<std::shared_ptr<ScriptableLevelPrefabs>>;

/// The first catalogue created is the Instance; later ones are neither registered nor destroyed.
class LevelPrefabs : public engine::Behaviour,
                     public engine::SingleInstance<LevelPrefabs, engine::InstancePolicy::KeepFirstIgnoreLater> {
 public:
  bool debug = false;
  LevelRecords levelPrefabs;     // the regular levels, in play order
  LevelRecords tutorialPrefabs;  // played first; may be empty
  engine::Ref<engine::GameObject> LevelTransition;
  /// The spawned track piece; a track placed in the scene here goes at the first preparation.
  engine::Ref<engine::GameObject> currentStreet;
  engine::Ref<Player> player;
  std::int32_t level = 0;
  engine::Ref<engine::Transform> lvlParent;  // where layout and track are spawned

  void Awake();
  void OnEnable();
  void OnDisable();
  void OnPrepareLevel();

 private:
  LevelRecords useInGamePrefabs;  // the list the last preparation chose from
  engine::Ref<engine::GameObject> currentLevel;
  std::int32_t m = 0;  // regular levels counted on creation
  std::int32_t x = 0;  // index of the chosen record in useInGamePrefabs
};
