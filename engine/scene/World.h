// World: owns scenes, objects, systems and the clock, and runs the frame: input, time, Start,
// fixed steps (FixedUpdate, routines, physics), Update, routines, LateUpdate, rendering,
// end-of-frame routines, removal of destroyed objects.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class RefRemapScope;
class Scheduler;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that game code reaches through the static helpers (the most recently built one).
  static World* Current();

  /// Runs one frame of the given real length in seconds.
  void Tick(float frameLength);
  /// Headless runs: `frames` frames of `frameLength` each.
  void Run(int frames, float frameLength = 1.0f / 60.0f);
  bool headless = true;

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return *scheduler_; }

  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  Scene& activeScene() { return *active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  Scene& persistentScene() { return *scenes_[0]; }
  Scene& CreateScene(std::string name, int buildIndex = -1);
  /// Destroys the scene's objects at the end of the frame and forgets the scene.
  void UnloadScene(Scene& scene);
  std::vector<Scene*> scenes() const;
  std::vector<GameObject*> RootObjects(const Scene& scene) const;

  GameObject* CreateGameObject(std::string name, Scene* scene = nullptr);
  void Destroy(Object* object, float delaySeconds = 0.0f);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(Object* object);

  /// Every live object in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::size_t liveObjectCount() const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  /// While a batch is open, Awake and OnEnable of new components wait until it closes, so a
  /// loader can set fields first and every object wakes before any starts.
  class Batch {
   public:
    explicit Batch(World& world) : world_(world) { ++world_.batchDepth_; }
    ~Batch() { world_.CloseBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& world_;
  };

  // Used by GameObject, Transform and Component.
  Component* Attach(GameObject* owner, std::unique_ptr<Component> component, const ComponentHooks* hooks);
  void SetEnabled(Component* component, bool enabled);
  void OnHierarchyActiveChanged(GameObject* root);
  GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorldPlacement);

 private:
  struct Entry {
    Component* component;
    ComponentHooks::Plain call;
  };
  struct DelayedDestroy {
    double time;
    ObjectHandle handle;
  };

  void CloseBatch();
  template <class Call>
  void ForEachSystem(Call call);
  void Wake(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void PropagateActive(GameObject* go, bool parentActive);
  void SetActiveFlags(GameObject* go, bool parentActive);
  void QueueStart(Component* c);
  void RunStarts();
  void JoinPhases(Component* c);
  void RunPhase(std::vector<Entry>& phase, const char* hookName);
  void Invoke(ComponentHooks::Plain call, Component* c, const char* hookName);
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyChildren(Transform* t);
  void DestroyNow(Component* c);
  void StopRoutines(Component* c);
  void Compact();
  void DestroyEverything();
  using ComponentPtrs = std::vector<Component*, RecycledAllocator<Component*>>;
  GameObject* CloneTree(const GameObject* original, Transform* parent, RefRemapScope& scope, ComponentPtrs& clones);

  Clock clock_;
  // Held apart so that a header that includes the World does not take in the scheduler.
  std::unique_ptr<Scheduler> scheduler_;
  double fixedAccumulator_ = 0.0;
  int64_t fixedStepCount_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  int nextSceneId_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  bool needsCompact_ = false;

  std::vector<Entry> fixedUpdates_, updates_, lateUpdates_;
  // Enabled components yet to start, queued as they were enabled: the many that wait disabled or
  // inactive (pooled objects) cost a frame nothing.
  std::vector<Component*> pendingStarts_, startWork_;
  std::size_t startAt_ = 0;       // the start running now, in startWork_
  uint64_t startsBefore_ = 0;     // while starts run: components older than this start in this round
  std::vector<Component*> batch_;
  int batchDepth_ = 0;
  uint64_t nextSerial_ = 1;

  std::vector<ObjectHandle> pendingDestroys_, destroyWork_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
  World* previous_;
  bool tearingDown_ = false;
};

template <class T>
T& World::System() {
  if (T* existing = FindSystem<T>()) return *existing;
  auto system = std::make_unique<T>(*this);
  T* raw = system.get();
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  return *raw;
}

template <class T>
T* World::FindSystem() const {
  for (const auto& [type, system] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  return nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& go : objects_) {
    if (!go || go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& go : objects_) {
    if (!go || go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

/// Deep copy of a GameObject with its children and components; references inside the copy
/// point at the copy. The copy's root is named after the original plus "(Clone)".
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool keepWorldPlacement = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  if (!original) return nullptr;
  const GameObject* source = original->gameObject();
  GameObject* copy = Instantiate(source, parent);
  if (!copy) return nullptr;
  const auto& from = source->components();
  const auto& to = copy->components();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == original) return static_cast<T*>(to[i].get());
  return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  World* w = World::Current();
  return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace engine
