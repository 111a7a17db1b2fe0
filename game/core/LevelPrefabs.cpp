/*
 * Turns the profile's level number into one record of the catalogue and rebuilds the scene from
 * it. OnEnable ties OnPrepareLevel to the GameManager event; each raise picks a list and an index,
 * removes the old layout and track, spawns the new ones through Spawn and then sets the fog. The
 * current pieces are remembered between calls, so that the next preparation can destroy them.
 */
#include "game/core/LevelPrefabs.h"

#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

namespace {

// A template that fails to load leaves its part of the level out, said once per preparation.
engine::GameObject* Spawn(const engine::TemplateRef& source, engine::Transform* parent) {
  std::string error;
  engine::GameObject* original = source.Load(&error);
  if (!original) {
    engine::Log::Error(error);
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(original, parent);
  // Switched on explicitly, so that a template stored inactive still gives an active copy.
  if (copy) copy->SetActive(true);
  return copy;
}

}  // namespace

void LevelPrefabs::Awake() {
  ClaimInstance();
  debug = false;
  m = static_cast<std::int32_t>(levelPrefabs.size());
}

void LevelPrefabs::OnEnable() {
  // Exactly one subscription, however often the object is switched on.
  GameManager::OnPrepareLevel.Unsubscribe(this, &LevelPrefabs::OnPrepareLevel);
  GameManager::OnPrepareLevel.Subscribe(this, &LevelPrefabs::OnPrepareLevel);
}

void LevelPrefabs::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe(this, &LevelPrefabs::OnPrepareLevel); }

void LevelPrefabs::OnPrepareLevel() {
  // An empty regular list stops tutorial levels too, and keeps the modulo below from dividing by
  // zero.
  if (levelPrefabs.empty() || !player) return;
  const std::int64_t levelNumber = player->level;
  const auto tutorials = static_cast<std::int64_t>(tutorialPrefabs.size());
  const auto regulars = static_cast<std::int64_t>(levelPrefabs.size());
  if (levelNumber < 1) return;  // no record for it; the profile never holds one
  if (levelNumber > tutorials) {
    useInGamePrefabs = levelPrefabs;
    // With 3 tutorials and 5 regular records, level 4 gives index 0, level 8 gives 4 and level 9
    // wraps to 0.
    x = static_cast<std::int32_t>((levelNumber - tutorials - 1) % regulars);
  } else {
    useInGamePrefabs = tutorialPrefabs;
    x = static_cast<std::int32_t>(levelNumber - 1);
  }
  const ScriptableLevelPrefabs* record = useInGamePrefabs[static_cast<std::size_t>(x)].get();
  // A null record leaves the old level standing, since nothing has been destroyed yet.
  if (!record) return;

  engine::RenderSettings& scene = engine::RenderSettings::Current();
  scene.skybox = record->skybox;
  if (currentStreet) engine::Object::Destroy(currentStreet.get());
  if (currentLevel) engine::Object::Destroy(currentLevel.get());
  if (record->levelPrefab) currentLevel = Spawn(record->levelPrefab, lvlParent.get());
  if (record->pistaMesh) currentStreet = Spawn(record->pistaMesh, lvlParent.get());
  scene.fog = record->fog;
  if (record->fog) {
    scene.fogMode = engine::FogMode::Linear;
    scene.fogStartDistance = static_cast<float>(record->fogStartDistance);
    scene.fogEndDistance = static_cast<float>(record->fogEndDistance);
    scene.fogColor = record->fogColor;
  }
}
