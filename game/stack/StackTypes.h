// Registers the stack and collectible components with the scene loader.
#pragma once

void RegisterStackTypes();
