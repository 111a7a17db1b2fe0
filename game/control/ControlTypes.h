// Registers the steering and rider components with the scene loader.
#pragma once

void RegisterControlTypes();
