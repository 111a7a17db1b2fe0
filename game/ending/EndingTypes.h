// Registers the level-ending components (finish line, crash ragdolls, camera shake) for scene
// and template files.
#pragma once

void RegisterEndingTypes();
