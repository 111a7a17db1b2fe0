// The build list of scenes and their loading: at once, or over a few frames with a progress,
// either replacing the open scenes or added beside them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/WorldSystem.h"
#include "engine/services/AsyncOperation.h"

namespace engine {

class World;
struct Scene;

enum class LoadSceneMode { Single, Additive };

struct SceneBuildEntry {
  std::string name;
  /// Creates the scene's objects. The scene is the active one during the call, so
  /// GameObject::Create puts objects there; Awake and OnEnable run after it returns.
  std::function<void(Scene&)> load;
};

class SceneManagerSystem final : public WorldSystem {
 public:
  explicit SceneManagerSystem(World& world);

  /// The scenes in build-index order.
  void SetBuildList(std::vector<SceneBuildEntry> scenes) { buildList_ = std::move(scenes); }
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  /// Frames from an asynchronous request until the scene is in; the progress rises each frame.
  int framesPerLoad = 3;

  /// Loads now. Single replaces every open scene (their objects go at the end of the frame,
  /// objects marked DontDestroyOnLoad stay) and makes the new one active; Additive keeps the
  /// active scene. Not to be called from inside another system's frame step.
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads over the next `framesPerLoad` frames, during the routine pass after Update.
  /// An unknown build index is reported and refused.
  AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Removes the scene's objects at the end of this frame; done in the next frame.
  AsyncOperation UnloadSceneAsync(Scene* scene);

  Scene* GetActiveScene() const;
  /// Refused (false) for a scene that is not loaded, and for the scene of DontDestroyOnLoad objects.
  bool SetActiveScene(Scene* scene);
  /// The first loaded scene with that build index, or null.
  Scene* GetSceneByBuildIndex(int buildIndex) const;

 private:
  using OperationState = std::shared_ptr<AsyncOperation::State>;
  bool Known(int buildIndex) const;
  Routine LoadOverFrames(int buildIndex, LoadSceneMode mode, OperationState state);
  Routine FinishUnload(OperationState state);

  World& world_;
  std::vector<SceneBuildEntry> buildList_;
};

/// The current World's scene manager; without a World, loads are refused.
class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneBuildEntry> scenes);
  static int sceneCountInBuildSettings();
  static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation UnloadSceneAsync(Scene* scene);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByBuildIndex(int buildIndex);
};

}  // namespace engine
