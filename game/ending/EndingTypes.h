// Registers the level ending's components (bonus staircase, finish line, crash ragdolls, camera
// shake) with the type registry. Called once by app/ and by tests; a second call does nothing.
#pragma once

void RegisterEndingTypes();
