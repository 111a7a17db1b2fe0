/*
 * Searches the current World's object list and passes creation, activation and attachment on to
 * the World. The searches are linear, skip empty slots, dead objects and inactive ones, and
 * compare names and tags exactly.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string objectName) : world_(world) { name = std::move(objectName); }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string objectName) { return World::Current()->CreateGameObject(std::move(objectName)); }

GameObject* GameObject::Find(std::string_view objectName) {
  for (const auto& go : World::Current()->objects())
    if (go && !go->dead_ && go->activeInHierarchy_ && go->name == objectName) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  for (const auto& go : World::Current()->objects())
    if (go && !go->dead_ && go->activeInHierarchy_ && go->tag == t) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  for (const auto& go : World::Current()->objects())
    if (go && !go->dead_ && go->activeInHierarchy_ && go->tag == t) out.push_back(go.get());
  return out;
}

// Climbs to the root on each call, so reparenting needs no update of scene_ in the children.
Scene* GameObject::scene() const { return transform_->root()->gameObject()->scene_; }

void GameObject::SetActive(bool active) {
  // A repeated value or a dead object stops here, so the world hears only of real changes.
  if (activeSelf_ == active || dead_) return;
  activeSelf_ = active;
  world_->OnHierarchyActiveChanged(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentHooks* hooks) {
  return world_->Attach(this, std::move(component), hooks);
}

}  // namespace engine
