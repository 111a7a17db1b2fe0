#include "engine/scene/World.h"

#include <algorithm>
#include <string>

#include "engine/runtime/FixedStepPlanner.h"
#include "engine/runtime/HookFailure.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RoomFor.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/RefRemapScope.h"

namespace engine {
namespace {
World* g_current = nullptr;

}  // namespace

World::World() : scheduler_(std::make_unique<Scheduler>()), previous_(g_current) {
  g_current = this;
  Time::Use(&clock_);
  scenes_.push_back(std::make_unique<Scene>(Scene{"DontDestroyOnLoad", -1, nextSceneId_++, true}));
  CreateScene("Untitled");
}

World::~World() {
  tearingDown_ = true;
  DestroyEverything();
  scheduler_->StopEverything();
  // Systems go last and newest first: components released their parts of them above.
  while (!systems_.empty()) systems_.pop_back();
  g_current = previous_;
  Time::Use(previous_ ? &previous_->clock_ : nullptr);
}

World* World::Current() { return g_current; }

Scene& World::CreateScene(std::string sceneName, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(Scene{std::move(sceneName), buildIndex, nextSceneId_++, true}));
  if (!active_ || active_ == scenes_[0].get()) active_ = scenes_.back().get();
  return *scenes_.back();
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

std::vector<GameObject*> World::RootObjects(const Scene& scene) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (go && !go->dead_ && !go->transform_->parent() && go->scene_ == &scene) out.push_back(go.get());
  return out;
}

void World::UnloadScene(Scene& scene) {
  if (&scene == scenes_[0].get()) return;
  for (GameObject* root : RootObjects(scene)) Destroy(root);
  scene.isLoaded = false;
  if (active_ == &scene) {
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s.get() != &scene && s.get() != scenes_[0].get() && s->isLoaded) active_ = s.get();
    if (!active_) active_ = &CreateScene("Untitled");
  }
}

GameObject* World::CreateGameObject(std::string objectName, Scene* scene) {
  std::unique_ptr<GameObject> go(new GameObject(this, std::move(objectName)));
  GameObject* raw = go.get();
  raw->scene_ = scene ? scene : active_;
  auto transform = std::make_unique<Transform>();
  raw->transform_ = transform.get();
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  // Any of the objects may be destroyed in one frame: the lists that take them keep room for all,
  // made here, where objects are made, rather than in the frame that destroys them.
  for (auto* handles : {&pendingDestroys_, &destroyWork_}) KeepRoomFor(*handles, objects_.size());
  KeepRoomFor(delayedDestroys_, objects_.size());
  KeepRoomFor(deadObjects_, objects_.size());
  KeepRoomFor(deadComponents_, objects_.size());
  Attach(raw, std::move(transform), &HooksOf<Transform>());
  return raw;
}

std::size_t World::liveObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& go) { return go && !go->dead_; }));
}

// ---- lifecycle -------------------------------------------------------------------------------

Component* World::Attach(GameObject* owner, std::unique_ptr<Component> component, const ComponentHooks* hooks) {
  Component* c = component.get();
  c->gameObject_ = owner;
  c->hooks_ = hooks;
  c->serial_ = nextSerial_++;
  owner->components_.push_back(std::move(component));
  if (batchDepth_ > 0) {
    batch_.push_back(c);
  } else if (owner->activeInHierarchy_) {
    Wake(c);
  }
  return c;
}

void World::CloseBatch() {
  if (--batchDepth_ > 0) return;
  // Copied out so that batch_ keeps its capacity; a batch opened by an Awake below fills it anew.
  std::vector<Component*, RecycledAllocator<Component*>> woken(batch_.begin(), batch_.end());
  batch_.clear();
  for (Component* c : woken)
    if (!c->dead_ && c->gameObject_->activeInHierarchy_) Wake(c);
}

void World::Wake(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    Invoke(c->hooks_->awake, c, "Awake");
  }
  // Awake may have deactivated or destroyed the object.
  if (!c->dead_ && c->gameObject_->activeInHierarchy_ && c->enabled_) Enable(c);
}

void World::Enable(Component* c) {
  if (c->callable_) return;
  c->callable_ = true;
  QueueStart(c);
  Invoke(c->hooks_->onEnable, c, "OnEnable");
}

void World::Disable(Component* c) {
  if (!c->callable_) return;
  c->callable_ = false;
  Invoke(c->hooks_->onDisable, c, "OnDisable");
}

void World::SetEnabled(Component* c, bool enabled) {
  if (c->dead_ || !c->gameObject_->activeInHierarchy_) return;
  if (batchDepth_ > 0 && !c->awoken_) return;
  if (enabled) {
    Wake(c);
  } else {
    Disable(c);
  }
}

void World::OnHierarchyActiveChanged(GameObject* go) {
  Transform* parent = go->transform_->parent();
  PropagateActive(go, parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void World::PropagateActive(GameObject* go, bool parentActive) {
  bool now = parentActive && go->activeSelf_;
  if (now == go->activeInHierarchy_) return;
  go->activeInHierarchy_ = now;
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->dead_) continue;
    if (now) {
      if (batchDepth_ == 0 || c->awoken_) Wake(c);
    } else {
      Disable(c);
      StopRoutines(c);
    }
  }
  for (std::size_t i = 0; i < go->transform_->children_.size(); ++i)
    PropagateActive(go->transform_->children_[i]->gameObject(), now);
}

void World::Invoke(ComponentHooks::Plain call, Component* c, const char* hookName) {
  if (!call) return;
  // A failing component is reported and skipped; the frame goes on.
  CallReportingFailure(hookName, c->gameObject_->name, [&] { call(c); });
}

void World::JoinPhases(Component* c) {
  auto join = [c](std::vector<Entry>& phase, ComponentHooks::Plain call) {
    if (!call) return;
    Entry e{c, call};
    if (phase.empty() || phase.back().component->serial_ < c->serial_) {
      phase.push_back(e);
      return;
    }
    // A component that started late (its object was inactive) still runs in creation order.
    auto at = std::upper_bound(phase.begin(), phase.end(), c->serial_,
                               [](uint64_t s, const Entry& x) { return s < x.component->serial_; });
    phase.insert(at, e);
  };
  join(fixedUpdates_, c->hooks_->fixedUpdate);
  join(updates_, c->hooks_->update);
  join(lateUpdates_, c->hooks_->lateUpdate);
}

void World::QueueStart(Component* c) {
  const ComponentHooks& hooks = *c->hooks_;
  if (c->started_ || c->startQueued_ || !(hooks.start || hooks.update || hooks.fixedUpdate || hooks.lateUpdate)) return;
  c->startQueued_ = true;
  // Enabled by a Start that ran before its turn in this round: it still starts in this round, in
  // creation order, as if it had waited in line all along.
  if (c->serial_ < startsBefore_ && startAt_ < startWork_.size() && startWork_[startAt_]->serial_ < c->serial_) {
    auto later = std::upper_bound(startWork_.begin() + static_cast<std::ptrdiff_t>(startAt_) + 1, startWork_.end(),
                                  c->serial_, [](uint64_t s, const Component* x) { return s < x->serial_; });
    startWork_.insert(later, c);
    return;
  }
  pendingStarts_.push_back(c);
  // Room in the list its start is taken into, and in the phases it joins when it starts.
  KeepRoomFor(startWork_, pendingStarts_.capacity());
  if (hooks.fixedUpdate) KeepRoomFor(fixedUpdates_, fixedUpdates_.size() + pendingStarts_.size());
  if (hooks.update) KeepRoomFor(updates_, updates_.size() + pendingStarts_.size());
  if (hooks.lateUpdate) KeepRoomFor(lateUpdates_, lateUpdates_.size() + pendingStarts_.size());
}

void World::RunStarts() {
  startWork_.swap(pendingStarts_);
  std::sort(startWork_.begin(), startWork_.end(), [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  // Components added by Start calls start next frame.
  startsBefore_ = nextSerial_;
  for (startAt_ = 0; startAt_ < startWork_.size(); ++startAt_) {
    Component* c = startWork_[startAt_];
    c->startQueued_ = false;
    // Disabled again before its turn: queued anew when next enabled.
    if (c->dead_ || !c->callable_) continue;
    c->started_ = true;
    JoinPhases(c);
    Invoke(c->hooks_->start, c, "Start");
  }
  startsBefore_ = 0;
  startWork_.clear();
}

void World::RunPhase(std::vector<Entry>& phase, const char* hookName) {
  // The hottest loop of the frame: the call is made here rather than through Invoke. The list is
  // read afresh for each entry: a component made in this phase makes room in it, which may move it.
  for (std::size_t i = 0, n = phase.size(); i < n; ++i) {
    const Entry entry = phase[i];
    if (!entry.component->callable_) continue;
    CallReportingFailure(hookName, entry.component->gameObject_->name, [&] { entry.call(entry.component); });
  }
}

// ---- the frame -------------------------------------------------------------------------------

void World::Tick(float frameLength) {
  if (!(frameLength >= 0.0f)) frameLength = 0.0f;
  g_current = this;
  Time::Use(&clock_);

  ForEachSystem([&](WorldSystem& s) { s.BeginFrame(); });

  ++clock_.frameCount;
  float capped = std::min(frameLength, clock_.maximumDeltaTime);
  clock_.deltaTime = capped * clock_.timeScale;
  clock_.unscaledDeltaTime = frameLength;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += frameLength;
  clock_.realtimeSinceStartup += frameLength;
  // Routines started from here on measure their waits from this frame.
  scheduler_->SetClock(clock_.time, clock_.realtimeSinceStartup, clock_.frameCount, fixedStepCount_);

  RunStarts();

  FixedStepPlan plan = PlanFixedSteps(frameLength, fixedAccumulator_, clock_.fixedDeltaTime, clock_.timeScale,
                                      clock_.maximumDeltaTime);
  fixedAccumulator_ = plan.accumulator;
  for (int s = 0; s < plan.steps; ++s) {
    clock_.inFixedStep = true;
    clock_.fixedTime += clock_.fixedDeltaTime;
    ++fixedStepCount_;
    // A routine that FixedUpdate starts waits for the next step, not this one.
    scheduler_->SetClock(clock_.time, clock_.realtimeSinceStartup, clock_.frameCount, fixedStepCount_);
    RunPhase(fixedUpdates_, "FixedUpdate");
    scheduler_->ResumeFixedStep();
    ForEachSystem([&](WorldSystem& s) { s.FixedStep(clock_.fixedDeltaTime); });
    clock_.inFixedStep = false;
  }

  RunPhase(updates_, "Update");
  scheduler_->ResumeFrame();
  RunPhase(lateUpdates_, "LateUpdate");

  if (!headless)
    ForEachSystem([&](WorldSystem& s) { s.Render(); });

  scheduler_->ResumeEndOfFrame();
  ProcessDestroys();
  ForEachSystem([&](WorldSystem& s) { s.EndFrame(); });
}

template <class Call>
void World::ForEachSystem(Call call) {
  // By index: a system may create another on first use, which appends to the list.
  for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i].second);
}

void World::Run(int frames, float frameLength) {
  for (int i = 0; i < frames; ++i) Tick(frameLength);
}

// ---- destruction -----------------------------------------------------------------------------

void World::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({clock_.time + delaySeconds, object->handle()});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  }
  pendingDestroys_.push_back(object->handle());
}

void World::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyNow(c);
  }
}

void World::ProcessDestroys() {
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].time <= clock_.time) {
      pendingDestroys_.push_back(delayedDestroys_[i].handle);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!pendingDestroys_.empty()) {
    destroyWork_.swap(pendingDestroys_);
    // By index: an OnDestroy that makes an object makes room in this list, which may move it.
    for (std::size_t i = 0; i < destroyWork_.size(); ++i) DestroyImmediate(ObjectRegistry::Resolve(destroyWork_[i]));
    destroyWork_.clear();
  }
  if (needsCompact_) Compact();
}

void World::DestroyNow(Component* c) {
  if (c->dead_) return;
  if (c == c->gameObject_->transform_) {
    Log::Error("a Transform cannot be destroyed on its own; destroy \"" + c->gameObject_->name + "\" instead");
    return;
  }
  Disable(c);
  if (c->awoken_) Invoke(c->hooks_->onDestroy, c, "OnDestroy");
  StopRoutines(c);
  c->dead_ = true;
  ObjectRegistry::Unregister(c->handle());
  auto& list = c->gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
  }
  needsCompact_ = true;
}

void World::StopRoutines(Component* c) {
  if (c->startedRoutines_) scheduler_->StopAll(c);
}

void World::DestroyNow(GameObject* go) {
  if (go->dead_) return;
  go->dead_ = true;
  DestroyChildren(go->transform_);
  for (auto& c : go->components_) Disable(c.get());
  for (auto& c : go->components_) {
    if (c->dead_) continue;
    if (c->awoken_) Invoke(c->hooks_->onDestroy, c.get(), "OnDestroy");
    StopRoutines(c.get());
    c->dead_ = true;
    ObjectRegistry::Unregister(c->handle());
  }
  go->activeInHierarchy_ = false;
  // Only the top of a removed subtree has a living parent to leave.
  if (Transform* parent = go->transform_->parent_; parent && !parent->gameObject()->dead_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
    go->transform_->parent_ = nullptr;
  }
  ObjectRegistry::Unregister(go->handle());
  deadObjects_.push_back(std::move(objects_[go->worldIndex_]));
  needsCompact_ = true;
}

void World::DestroyChildren(Transform* t) {
  // Children first, so a parent's OnDestroy sees its subtree already gone, as in a teardown. They
  // leave the list all at once afterwards rather than one by one; an OnDestroy that moves or adds
  // a sibling meanwhile is caught by walking the list again until none is left alive.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < t->children_.size(); ++i) {
      GameObject* child = t->children_[i]->gameObject();
      if (child->dead_) continue;
      DestroyNow(child);
      again = true;
    }
  }
  for (Transform* child : t->children_) child->parent_ = nullptr;
  t->children_.clear();
}

void World::Compact() {
  needsCompact_ = false;
  auto dead = [](const Entry& e) { return e.component->dead_; };
  std::erase_if(fixedUpdates_, dead);
  std::erase_if(updates_, dead);
  std::erase_if(lateUpdates_, dead);
  std::erase_if(pendingStarts_, [](Component* c) { return c->dead_; });
  std::erase_if(batch_, [](Component* c) { return c->dead_; });
  std::erase_if(objects_, [](const auto& p) { return !p; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  deadComponents_.clear();
  deadObjects_.clear();
}

void World::DestroyEverything() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (go && !go->dead_ && !go->transform_->parent()) DestroyNow(go);
  }
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->dead_) DestroyNow(objects_[i].get());
  Compact();
}

void World::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (!go) return;
  go->transform_->root()->gameObject()->scene_ = scenes_[0].get();
}

// ---- copies ----------------------------------------------------------------------------------

GameObject* World::CloneTree(const GameObject* original, Transform* parent, RefRemapScope& scope,
                             ComponentPtrs& clones) {
  GameObject* copy = CreateGameObject(original->name, parent ? parent->gameObject()->scene() : active_);
  copy->layer = original->layer;
  copy->tag = original->tag;
  copy->activeSelf_ = original->activeSelf_;
  Transform* t = copy->transform_;
  const Transform* from = original->transform_;
  t->localPosition_ = from->localPosition_;
  t->localRotation_ = from->localRotation_;
  t->localScale_ = from->localScale_;
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
    copy->scene_ = nullptr;
  }
  t->MarkChanged();
  scope.Map(original->handle(), copy->handle());
  scope.Map(from->handle(), t->handle());
  for (const auto& c : original->components_) {
    if (c.get() == from || c->dead_) continue;
    std::unique_ptr<Component> clone = c->hooks_->clone(*c);
    scope.Map(c->handle(), clone->handle());
    clones.push_back(Attach(copy, std::move(clone), c->hooks_));
  }
  for (const Transform* child : from->children_) CloneTree(child->gameObject(), t, scope, clones);
  return copy;
}

void World::SetActiveFlags(GameObject* go, bool parentActive) {
  go->activeInHierarchy_ = parentActive && go->activeSelf_;
  for (Transform* child : go->transform_->children_) SetActiveFlags(child->gameObject(), go->activeInHierarchy_);
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool keepWorldPlacement) {
  if (!original || original->dead_) {
    Log::Error("Instantiate: the original is missing or destroyed");
    return nullptr;
  }
  GameObject* copy;
  {
    // Placement, references and activity are settled before anything in the copy wakes.
    Batch batch(*this);
    ComponentPtrs clones;
    {
      RefRemapScope scope;
      copy = CloneTree(original, parent, scope, clones);
      scope.Apply();
    }
    copy->name = original->name + "(Clone)";
    if (!parent || keepWorldPlacement)
      copy->transform_->SetPositionAndRotation(original->transform_->position(), original->transform_->rotation());
    SetActiveFlags(copy, parent ? parent->gameObject()->activeInHierarchy_ : true);
  }
  return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorldPlacement) {
  return World::Current()->Instantiate(original, parent, keepWorldPlacement);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* copy = World::Current()->Instantiate(original, parent, false);
  if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

}  // namespace engine
