// Registers the sound and effect components with the scene loader.
#pragma once

void RegisterFxTypes();
