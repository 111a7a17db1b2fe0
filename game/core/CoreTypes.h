// Registers the game core's components (Player, GameManager, LevelPrefabs) and the level record
// data asset with the type registry. Called once by app/ and by tests; a second call does nothing.
#pragma once

void RegisterCoreTypes();
