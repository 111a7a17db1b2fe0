// Registers the shared utility components with the scene loader.
#pragma once

void RegisterUtilTypes();
