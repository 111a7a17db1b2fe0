/*
 * Turns a build index into a live scene: creates it, makes it active and runs its loader.
 * LoadScene does the whole job at once; the asynchronous form checks the index, then starts a
 * routine that lets frames pass before calling LoadScene. The routine and the returned operation
 * share one State, through which progress, the scene and completion reach the caller. Unloading is
 * requested at once and uses the same kind of State to report its end a frame later.
 */
#include "engine/services/SceneManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

SceneManagerSystem::SceneManagerSystem(World& world) : world_(world) {}

// Logs the refusal itself, so callers only return their empty result. With an empty build list
// every index is refused.
bool SceneManagerSystem::Known(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < sceneCountInBuildSettings()) return true;
  Log::Error("SceneManager: no scene with build index " + std::to_string(buildIndex) + " (the build list has " +
             std::to_string(buildList_.size()) + ")");
  return false;
}

// Null means an unknown index only. If the loader throws, the error is logged and the new scene is
// still returned, with whatever was made before the throw.
Scene* SceneManagerSystem::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!Known(buildIndex)) return nullptr;
  // A copy: the loader may change the build list while it runs.
  const SceneBuildEntry entry = buildList_[static_cast<std::size_t>(buildIndex)];
  Scene* previous = &world_.activeScene();

  // Gathered before CreateScene, so the new scene cannot be among those to unload. The persistent
  // scene is left out because it holds the DontDestroyOnLoad objects.
  std::vector<Scene*> replaced;
  if (mode == LoadSceneMode::Single)
    for (Scene* s : world_.scenes())
      if (s != &world_.persistentScene() && s->isLoaded) replaced.push_back(s);

  Scene& scene = world_.CreateScene(entry.name, buildIndex);
  // Activated before the old scenes are unloaded, so the active scene is not one of those going
  // away, and before the loader, whose new objects go to the active scene.
  world_.SetActiveScene(scene);
  for (Scene* s : replaced) world_.UnloadScene(*s);
  {
    // Every object of the scene wakes only after all of them exist and the loader set their fields.
    World::Batch batch(world_);
    try {
      // An entry without a loader gives an empty scene.
      if (entry.load) entry.load(scene);
    } catch (const std::exception& e) {
      Log::Error("scene \"" + entry.name + "\" (build index " + std::to_string(buildIndex) +
                 "): loading stopped: " + e.what());
    } catch (...) {
      Log::Error("scene \"" + entry.name + "\" (build index " + std::to_string(buildIndex) + "): loading stopped");
    }
  }
  // Checked again because the loader has run in between and may have unloaded the previous scene;
  // the new one then stays active.
  if (mode == LoadSceneMode::Additive && previous->isLoaded) world_.SetActiveScene(*previous);
  return &scene;
}

AsyncOperation SceneManagerSystem::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  AsyncOperation operation;
  // A refused index returns an operation without a State, and no routine starts.
  if (!Known(buildIndex)) return operation;
  operation.state_ = std::make_shared<AsyncOperation::State>();
  (void)world_.scheduler().Start(LoadOverFrames(buildIndex, mode, operation.state_), this);
  return operation;
}

// With framesPerLoad at 3, progress is 1/3 after the first wait and 2/3 after the second; after
// the third the scene loads and progress becomes 1. Zero or less counts as 1, so at least one
// frame passes before loading. The count is read once, so changing it midway does not affect a
// running load.
Routine SceneManagerSystem::LoadOverFrames(int buildIndex, LoadSceneMode mode, OperationState state) {
  const int frames = std::max(1, framesPerLoad);
  for (int f = 1; f < frames; ++f) {
    co_await NextFrame{};
    state->progress = static_cast<float>(f) / static_cast<float>(frames);
  }
  co_await NextFrame{};
  // LoadScene checks the index again, since the build list may have changed during the wait. If it
  // is now unknown, scene is null although done still becomes true.
  state->scene = LoadScene(buildIndex, mode);
  state->progress = 1.0f;
  state->done = true;
}

AsyncOperation SceneManagerSystem::UnloadSceneAsync(Scene* scene) {
  AsyncOperation operation;
  if (!scene || !scene->isLoaded || scene == &world_.persistentScene()) {
    Log::Error("SceneManager: cannot unload " + (scene ? "scene \"" + scene->name + "\"" : std::string("no scene")) +
               ": it is not a loaded scene");
    return operation;
  }
  operation.state_ = std::make_shared<AsyncOperation::State>();
  operation.state_->scene = scene;
  // Asked for within the caller's frame; only the report of completion waits for the routine.
  world_.UnloadScene(*scene);
  (void)world_.scheduler().Start(FinishUnload(operation.state_), this);
  return operation;
}

Routine SceneManagerSystem::FinishUnload(OperationState state) {
  co_await NextFrame{};  // the objects went at the end of the frame that asked
  state->progress = 1.0f;
  state->done = true;
}

Scene* SceneManagerSystem::GetActiveScene() const { return &world_.activeScene(); }

bool SceneManagerSystem::SetActiveScene(Scene* scene) {
  // The membership test also turns away a loaded scene that belongs to another World.
  std::vector<Scene*> all = world_.scenes();
  if (!scene || !scene->isLoaded || scene == &world_.persistentScene() ||
      std::find(all.begin(), all.end(), scene) == all.end())
    return false;
  world_.SetActiveScene(*scene);
  return true;
}

// The test for buildIndex >= 0 means that asking for -1 finds nothing, even if a scene carries -1
// as its own index.
Scene* SceneManagerSystem::GetSceneByBuildIndex(int buildIndex) const {
  for (Scene* s : world_.scenes())
    if (s->isLoaded && s->buildIndex == buildIndex && buildIndex >= 0) return s;
  return nullptr;
}

// ---- facade ----------------------------------------------------------------------------------

namespace {
SceneManagerSystem* System() {
  World* world = World::Current();
  return world ? &world->System<SceneManagerSystem>() : nullptr;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneBuildEntry> scenes) {
  if (SceneManagerSystem* s = System()) s->SetBuildList(std::move(scenes));
}

int SceneManager::sceneCountInBuildSettings() {
  SceneManagerSystem* s = System();
  return s ? s->sceneCountInBuildSettings() : 0;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  SceneManagerSystem* s = System();
  return s ? s->LoadScene(buildIndex, mode) : nullptr;
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  SceneManagerSystem* s = System();
  // Without a World the operation has no State, just like one refused for its index.
  return s ? s->LoadSceneAsync(buildIndex, mode) : AsyncOperation{};
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene* scene) {
  SceneManagerSystem* s = System();
  return s ? s->UnloadSceneAsync(scene) : AsyncOperation{};
}

Scene* SceneManager::GetActiveScene() {
  SceneManagerSystem* s = System();
  return s ? s->GetActiveScene() : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  SceneManagerSystem* s = System();
  return s && s->SetActiveScene(scene);
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  SceneManagerSystem* s = System();
  return s ? s->GetSceneByBuildIndex(buildIndex) : nullptr;
}

}  // namespace engine
