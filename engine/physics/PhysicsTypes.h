// Registers the physics components and their scene-set fields with the scene file loader.
// Call once at start-up (the app and tests that load scene files do).
#pragma once

namespace engine {
void RegisterPhysicsTypes();
}
