// GameObject: a node of the scene graph with a Transform, an active flag, a layer, a tag and
// components. Created in the current World; destroyed through Object::Destroy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

struct Scene;
class Transform;
class World;

class GameObject final : public Object {
 public:
  /// A new active object at the origin of the current World's active scene.
  static GameObject* Create(std::string name = "GameObject");
  // First match in the world's list order, or null. Inactive objects are not found, so keep a
  // reference to anything that will be switched off.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  World* world() const { return world_; }
  Scene* scene() const;

  // The object's own switch; it can be true while activeInHierarchy is false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Deactivating stops the frame and physics hooks of everything below and ends its routines.
  void SetActive(bool active);

  int layer = 0;  // 0..31
  std::string tag = "Untagged";
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  using ComponentList = std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;
  // May still hold destroyed components, so check isDestroyed on each when walking it.
  const ComponentList& components() const { return components_; }
  bool isDestroyed() const { return dead_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World* world, std::string name);
  Component* Attach(std::unique_ptr<Component> component, const ComponentHooks* hooks);

  World* world_;
  // Read without a null check by scene() and the child and parent searches, so it must be set
  // before they are called.
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;  // meaningful on roots; children belong to their root's scene
  // Owns the components; the pointers handed out by AddComponent and the searches do not. Entries
  // must not be null, since the searches dereference each one.
  ComponentList components_;
  std::size_t worldIndex_ = 0;  // place in the World's object list, so removal needs no search
  bool activeSelf_ = true;
  // SetActive does not write this itself: it stores activeSelf_ and then notifies the World.
  bool activeInHierarchy_ = true;
  bool dead_ = false;
  bool destroyQueued_ = false;
};

// Builds the component first and attaches it together with the hook table of its concrete type. T
// must be the exact type wanted, because the table is chosen at compile time.
template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(std::is_copy_constructible_v<T>, "components must be copyable so that Instantiate can copy them");
  return static_cast<T*>(Attach(std::make_unique<T>(), &HooksOf<T>()));
}

// Matches by dynamic_cast, so a base class finds derived components too. The earliest in list
// order wins, and disabled components count.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->isDestroyed())
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->isDestroyed())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// The Component versions are defined here because they need the complete GameObject; they search
// from the component's own object.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

// Depth first, starting with this object: with children A and C, and B under A, the order is this,
// A, B, C. The activity test repeats at each level, so an inactive child hides its whole subtree
// unless includeInactive is set.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_->childCount(); ++i)
    if (T* t = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// Same order and activity rule as GetComponentInChildren, but collects each match. Each level
// builds its own vector and copies it into its caller's, so deep trees cost extra in per-frame
// code.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (int i = 0; i < transform_->childCount(); ++i)
    for (T* t : transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

// Starts at this object itself and climbs to the root. Inactive objects are passed over without
// ending the climb, so a call on an inactive child can still find a component on an active parent.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->activeInHierarchy())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
