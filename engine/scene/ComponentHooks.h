// The lifecycle hooks a component type defines, found once per type when it is added, so that
// only components that define a hook are called for it.
#pragma once

#include <memory>

namespace engine {

class Component;
class Collider;
struct Collision;
struct ControllerColliderHit;

struct ComponentHooks {
  using Plain = void (*)(Component*);
  using Trigger = void (*)(Component*, Collider*);
  using Contact = void (*)(Component*, const Collision&);
  using ControllerHit = void (*)(Component*, const ControllerColliderHit&);

  Plain awake = nullptr;
  Plain onEnable = nullptr;
  Plain start = nullptr;
  Plain update = nullptr;
  Plain fixedUpdate = nullptr;
  Plain lateUpdate = nullptr;
  Plain onDisable = nullptr;
  Plain onDestroy = nullptr;
  Trigger onTriggerEnter = nullptr;
  Trigger onTriggerStay = nullptr;
  Trigger onTriggerExit = nullptr;
  Contact onCollisionEnter = nullptr;
  Contact onCollisionExit = nullptr;
  ControllerHit onControllerColliderHit = nullptr;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

template <class T>
const ComponentHooks& HooksOf() {
  static const ComponentHooks hooks = [] {
    ComponentHooks h;
    if constexpr (requires(T& t) { t.Awake(); }) h.awake = [](Component* c) { static_cast<T*>(c)->Awake(); };
    if constexpr (requires(T& t) { t.OnEnable(); }) h.onEnable = [](Component* c) { static_cast<T*>(c)->OnEnable(); };
    if constexpr (requires(T& t) { t.Start(); }) h.start = [](Component* c) { static_cast<T*>(c)->Start(); };
    if constexpr (requires(T& t) { t.Update(); }) h.update = [](Component* c) { static_cast<T*>(c)->Update(); };
    if constexpr (requires(T& t) { t.FixedUpdate(); })
      h.fixedUpdate = [](Component* c) { static_cast<T*>(c)->FixedUpdate(); };
    if constexpr (requires(T& t) { t.LateUpdate(); })
      h.lateUpdate = [](Component* c) { static_cast<T*>(c)->LateUpdate(); };
    if constexpr (requires(T& t) { t.OnDisable(); })
      h.onDisable = [](Component* c) { static_cast<T*>(c)->OnDisable(); };
    if constexpr (requires(T& t) { t.OnDestroy(); })
      h.onDestroy = [](Component* c) { static_cast<T*>(c)->OnDestroy(); };
    if constexpr (requires(T& t, Collider* o) { t.OnTriggerEnter(o); })
      h.onTriggerEnter = [](Component* c, Collider* o) { static_cast<T*>(c)->OnTriggerEnter(o); };
    if constexpr (requires(T& t, Collider* o) { t.OnTriggerStay(o); })
      h.onTriggerStay = [](Component* c, Collider* o) { static_cast<T*>(c)->OnTriggerStay(o); };
    if constexpr (requires(T& t, Collider* o) { t.OnTriggerExit(o); })
      h.onTriggerExit = [](Component* c, Collider* o) { static_cast<T*>(c)->OnTriggerExit(o); };
    if constexpr (requires(T& t, const Collision& o) { t.OnCollisionEnter(o); })
      h.onCollisionEnter = [](Component* c, const Collision& o) { static_cast<T*>(c)->OnCollisionEnter(o); };
    if constexpr (requires(T& t, const Collision& o) { t.OnCollisionExit(o); })
      h.onCollisionExit = [](Component* c, const Collision& o) { static_cast<T*>(c)->OnCollisionExit(o); };
    if constexpr (requires(T& t, const ControllerColliderHit& o) { t.OnControllerColliderHit(o); })
      h.onControllerColliderHit = [](Component* c, const ControllerColliderHit& o) {
        static_cast<T*>(c)->OnControllerColliderHit(o);
      };
    if constexpr (std::is_copy_constructible_v<T>)
      h.clone = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    return h;
  }();
  return hooks;
}

}  // namespace engine
