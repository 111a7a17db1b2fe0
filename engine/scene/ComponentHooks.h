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

/// Calls one hook of a concrete component type.
template <class T, auto Method, class... Args>
void CallHook(Component* component, Args... args) {
  (static_cast<T*>(component)->*Method)(args...);
}

// A hook is a public member function with the hook's name. A public member with that name and any
// other signature (another parameter type, a missing const, a result, static) is a compile error
// naming the expected declaration. Private and protected hooks and misspelt names are never
// called: the compiler cannot see them from here, so keep hooks public and let scripts/test catch
// near names such as FixedUpdte.
template <class T>
const ComponentHooks& HooksOf() {
  static const ComponentHooks hooks = [] {
    ComponentHooks h;
    if constexpr (requires { &T::Awake; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::Awake); }, "Awake must be declared as: void Awake()");
      h.awake = &CallHook<T, &T::Awake>;
    }
    if constexpr (requires { &T::OnEnable; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::OnEnable); }, "OnEnable must be declared as: void OnEnable()");
      h.onEnable = &CallHook<T, &T::OnEnable>;
    }
    if constexpr (requires { &T::Start; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::Start); }, "Start must be declared as: void Start()");
      h.start = &CallHook<T, &T::Start>;
    }
    if constexpr (requires { &T::Update; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::Update); }, "Update must be declared as: void Update()");
      h.update = &CallHook<T, &T::Update>;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::FixedUpdate); }, "FixedUpdate must be declared as: void FixedUpdate()");
      h.fixedUpdate = &CallHook<T, &T::FixedUpdate>;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::LateUpdate); }, "LateUpdate must be declared as: void LateUpdate()");
      h.lateUpdate = &CallHook<T, &T::LateUpdate>;
    }
    if constexpr (requires { &T::OnDisable; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::OnDisable); }, "OnDisable must be declared as: void OnDisable()");
      h.onDisable = &CallHook<T, &T::OnDisable>;
    }
    if constexpr (requires { &T::OnDestroy; }) {
      static_assert(requires { static_cast<void (T::*)()>(&T::OnDestroy); }, "OnDestroy must be declared as: void OnDestroy()");
      h.onDestroy = &CallHook<T, &T::OnDestroy>;
    }
    if constexpr (requires { &T::OnTriggerEnter; }) {
      static_assert(requires { static_cast<void (T::*)(Collider*)>(&T::OnTriggerEnter); }, "OnTriggerEnter must be declared as: void OnTriggerEnter(Collider* other)");
      h.onTriggerEnter = &CallHook<T, &T::OnTriggerEnter, Collider*>;
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
      static_assert(requires { static_cast<void (T::*)(Collider*)>(&T::OnTriggerStay); }, "OnTriggerStay must be declared as: void OnTriggerStay(Collider* other)");
      h.onTriggerStay = &CallHook<T, &T::OnTriggerStay, Collider*>;
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
      static_assert(requires { static_cast<void (T::*)(Collider*)>(&T::OnTriggerExit); }, "OnTriggerExit must be declared as: void OnTriggerExit(Collider* other)");
      h.onTriggerExit = &CallHook<T, &T::OnTriggerExit, Collider*>;
    }
    if constexpr (requires { &T::OnCollisionEnter; }) {
      static_assert(requires { static_cast<void (T::*)(const Collision&)>(&T::OnCollisionEnter); }, "OnCollisionEnter must be declared as: void OnCollisionEnter(const Collision& collision)");
      h.onCollisionEnter = &CallHook<T, &T::OnCollisionEnter, const Collision&>;
    }
    if constexpr (requires { &T::OnCollisionExit; }) {
      static_assert(requires { static_cast<void (T::*)(const Collision&)>(&T::OnCollisionExit); }, "OnCollisionExit must be declared as: void OnCollisionExit(const Collision& collision)");
      h.onCollisionExit = &CallHook<T, &T::OnCollisionExit, const Collision&>;
    }
    if constexpr (requires { &T::OnControllerColliderHit; }) {
      static_assert(requires { static_cast<void (T::*)(const ControllerColliderHit&)>(&T::OnControllerColliderHit); }, "OnControllerColliderHit must be declared as: void OnControllerColliderHit(const ControllerColliderHit& hit)");
      h.onControllerColliderHit = &CallHook<T, &T::OnControllerColliderHit, const ControllerColliderHit&>;
    }
    if constexpr (std::is_copy_constructible_v<T>)
      h.clone = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    return h;
  }();
  return hooks;
}

}  // namespace engine
