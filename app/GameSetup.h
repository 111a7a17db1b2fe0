// Start-up wiring shared by the windowed and headless runs: every component type the scene files
// may name, the primitive meshes they may use, the assets folder and the build list of scenes.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

/// The project's layer table: layers that scene files name and gameplay masks test.
inline constexpr int kRiderLayer = 8;
inline constexpr int kObstacleLayer = 9;
inline constexpr int kFailLayer = 10;
inline constexpr int kRagdollLayer = 11;
inline constexpr int kGroundLayer = 12;  // the track's surfaces and ramps
inline constexpr int kTrailLayer = 13;   // the rider's trail, which never touches the rider
inline constexpr int kPipeLayer = 14;    // pipe sections the rider slides around in

/// Names the layers, and registers every engine and game component type with the scene file loader.
void RegisterAllTypes();
/// Adds the shapes scene files name as meshes: "Cube", "SoftCube", "Sphere", "Cylinder", "Cone", "Plane", "Quad", "Torus".
void RegisterPrimitiveMeshes();
/// $VELLMARK_ASSETS when set, else the assets folder of the source tree this program was built from.
std::string AssetsFolder();
/// Points the asset database at the assets folder and gives the world the boot and game scenes.
/// False (with the reason logged) when the assets folder is missing.
bool InstallAssets(engine::World& world);
/// Why the last scene of the build list failed to load; empty when it loaded.
const std::string& LastSceneLoadError();
/// Loads the boot scene (build index 0), which loads the game scene; false with the reason printed.
bool LoadBootScene();

}  // namespace app
