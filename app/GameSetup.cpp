/*
 * Prepares the process-wide tables that scene loading draws on, then loads the first scene. Types
 * and meshes are registered by name, the asset root is set, and the world receives a build list
 * whose entries load scenes on demand. Each entry leaves its outcome in one shared error string,
 * which the boot check reads straight after its load and the run loops can poll later.
 * Registration and InstallAssets must come before LoadBootScene.
 */
#include "app/GameSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuildList.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/World.h"
#include "engine/services/Haptics.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/UiTypes.h"
#include "game/control/ControlTypes.h"
#include "game/core/CoreTypes.h"
#include "game/ending/EndingTypes.h"
#include "game/fx/FxTypes.h"
#include "game/props/PropsTypes.h"
#include "game/stack/TrackTypes.h"
#include "game/ui/GameUiTypes.h"
#include "game/meshgen/MeshExtensions.h"
#include "game/stack/StackTypes.h"
#include "game/util/UtilTypes.h"

namespace app {
namespace {

using engine::Mesh;

constexpr float kPi = 3.1415927f;

// Written by each build-list load through the entries made in InstallAssets; empty until one
// fails.
std::string g_sceneLoadError;

void AddMesh(const char* name, void (*build)(Mesh&)) {
  auto mesh = std::make_shared<Mesh>();
  build(*mesh);
  mesh->name = name;
  engine::AssetDatabase::Get().Add<Mesh>(name, mesh);
}

}  // namespace

void NameLayers() {
  engine::LayerMask::SetLayerName(kRiderLayer, "Rider");
  engine::LayerMask::SetLayerName(kObstacleLayer, "Obstacle");
  engine::LayerMask::SetLayerName(kFailLayer, "Fail");
  engine::LayerMask::SetLayerName(kRagdollLayer, "Ragdoll");
  engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
  engine::LayerMask::SetLayerName(kTrailLayer, "Trail");
  engine::LayerMask::SetLayerName(kPipeLayer, "Pipe");
}

void RegisterAllTypes() {
  NameLayers();
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  RegisterCoreTypes();
  RegisterGameUiTypes();
  RegisterUtilTypes();
  RegisterFxTypes();
  RegisterPropsTypes();
  RegisterEndingTypes();
  RegisterTrackTypes();
  RegisterStackTypes();
  RegisterControlTypes();
}

void RegisterPrimitiveMeshes() {
  AddMesh("Cube", [](Mesh& m) { MeshExtensions::CreateBox(m, 1, 1, 1, 1, 1, 1); });
  // Fine enough for a magnet or a wobble to bend it visibly.
  AddMesh("SoftCube", [](Mesh& m) { MeshExtensions::CreateBox(m, 1, 1, 1, 6, 6, 6); });
  AddMesh("Sphere", [](Mesh& m) { MeshExtensions::CreateSphere(m, 0.5f, 24, 16, 0, 2 * kPi, 0, kPi); });
  AddMesh("Cylinder", [](Mesh& m) { MeshExtensions::CreateCylinder(m, 0.5f, 0.5f, 1, 24, 1, false); });
  // The cylinder builder again, with one of its two radii at 0 so that end closes to a point.
  AddMesh("Cone", [](Mesh& m) { MeshExtensions::CreateCylinder(m, 0, 0.5f, 1, 24, 1, false); });
  AddMesh("Plane", [](Mesh& m) { MeshExtensions::CreatePlane(m, 10, 10, 10, 10); });
  AddMesh("Quad", [](Mesh& m) { MeshExtensions::CreatePlane(m, 1, 1, 1, 1); });
  AddMesh("Torus", [](Mesh& m) { MeshExtensions::CreateTorus(m, 0.4f, 0.12f, 16, 32, 2 * kPi); });
}

std::string AssetsFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("VELLMARK_ASSETS"); env && *env) return env;
  return VELLMARK_SOURCE_ASSETS;
}

bool InstallAssets(engine::World& world) {
  std::string folder = AssetsFolder();
  // Checked first, so a missing folder leaves the asset root and the build list as they were.
  if (!std::filesystem::is_directory(folder)) {
    engine::Log::Error("assets folder \"" + folder + "\" not found; set VELLMARK_ASSETS to the game's assets folder");
    return false;
  }
  engine::AssetDatabase::Get().SetRoot(folder);
  std::vector<engine::SceneBuildEntry> entries;
  // Entries go in build-list order, so entry 0 is the one LoadBootScene asks for.
  for (int index = 0; index < engine::BuildList::sceneCount(); ++index) {
    entries.push_back({engine::BuildList::SceneNames()[static_cast<std::size_t>(index)],
                       [index, &world](engine::Scene& scene) {
                         // Runs when the scene is loaded, after this function has returned: the
                         // index is captured by value, but the world by reference, so it must
                         // outlive the list.
                         engine::SceneLoadResult loaded = engine::BuildList::LoadInto(index, world, scene);
                         // Success clears the text of an earlier failure.
                         g_sceneLoadError = loaded ? std::string() : loaded.error;
                       }});
  }
  world.System<engine::SceneManagerSystem>().SetBuildList(std::move(entries));
  // Made with the world rather than by the first vibration, which may come in the middle of play.
  world.System<engine::HapticsSystem>();
  return true;
}

// A reference to the live string: a later load changes what it reads, so copy it to keep a
// message.
const std::string& LastSceneLoadError() { return g_sceneLoadError; }

bool LoadBootScene() {
  // Both are tested because the entry's loader returns nothing and reports a bad file only through
  // the error string.
  if (engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single) && LastSceneLoadError().empty()) return true;
  std::fprintf(stderr, "vellmark: the boot scene could not be loaded: %s\n", LastSceneLoadError().c_str());
  return false;
}

}  // namespace app
