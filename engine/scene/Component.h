// Component: a behaviour attached to a GameObject, called through the lifecycle hooks its type
// defines (Awake, OnEnable, Start, Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy, ...).
// Hooks must be public members of the concrete type; they are found when the component is added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/NotCopied.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentHooks.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

/// The world's bookkeeping of one attached component; a copy is attached afresh.
class ComponentLifecycle {
  friend class Component;
  friend class Behaviour;
  friend class GameObject;
  friend class World;
  template <class T>
  friend class ActiveList;

  GameObject* gameObject_ = nullptr;
  const ComponentHooks* hooks_ = nullptr;
  uint64_t serial_ = 0;  // creation order, the order of every phase
  bool awoken_ = false;
  bool started_ = false;
  bool callable_ = false;
  bool startQueued_ = false;  // waits in the world's list of starts to run
  bool dead_ = false;
  bool startedRoutines_ = false;  // lets teardown skip the scheduler for the many that never did
  int32_t listIndex_ = -1;  // place in its type's ActiveList, -1 outside it
};

class Component : public Object, public NotCopied<ComponentLifecycle> {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  World* world() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// Runs the routine at once up to its first wait; it belongs to this component and ends
  /// when the component is destroyed or its object deactivated. Refused on an inactive object.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine coroutine);
  void StopAllCoroutines();

  /// True while the object is active in the hierarchy and the component enabled: the hooks run.
  bool isActiveAndEnabled() const { return callable_; }
  bool isDestroyed() const { return dead_; }
  const ComponentHooks& hooks() const { return *hooks_; }

  // Components of one size come from one pool, so a phase walks them through memory in order.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t alignment);
  static void operator delete(void* block, std::size_t size, std::align_val_t alignment);

 protected:
  Component() = default;
  Component(const Component&) = default;

  bool enabled_ = true;

 private:
  friend class World;
  friend class GameObject;
  friend class Behaviour;
};

/// A component that can be switched on and off; OnEnable and OnDisable follow the switch.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
};

}  // namespace engine
