// ActiveList<T>: the components of one type that are active and enabled in a World, in the order
// they became so. A type joins it in OnEnable and leaves it in OnDisable, so a renderer walks the
// few it draws instead of searching the whole world every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

template <class T>
class ActiveList final : public WorldSystem {
 public:
  explicit ActiveList(World&) {}

  /// For T's OnEnable and OnDisable.
  static void Join(T* component) { component->world()->template System<ActiveList>().Add(component); }
  static void Leave(T* component) {
    if (auto* list = component->world()->template FindSystem<ActiveList>()) list->Remove(component);
  }
  /// The list of the world's active and enabled T, created on first use.
  static ActiveList& Of(World& world) { return world.System<ActiveList>(); }

  /// In the order they were enabled. Valid until the next Join or Leave.
  const std::vector<T*>& members() {
    if (holes_ > 0) Compact();
    return members_;
  }
  std::size_t size() const { return members_.size() - holes_; }

 private:
  // Leaving leaves a hole, closed on the next read, so taking a whole level down costs the same
  // per component as taking one down.
  void Add(T* c) {
    if (c->listIndex_ >= 0) return;
    // Nobody may read the list (no renderer in a headless run): holes are closed here too once
    // they are half of it, so components that come and go do not grow it for ever, and before
    // the list would grow, so that it grows only past the most members it has held at once.
    if (holes_ > 0 && (2 * holes_ >= members_.size() || members_.size() == members_.capacity())) Compact();
    c->listIndex_ = static_cast<int32_t>(members_.size());
    members_.push_back(c);
  }
  void Remove(T* c) {
    if (c->listIndex_ < 0) return;
    members_[static_cast<std::size_t>(c->listIndex_)] = nullptr;
    c->listIndex_ = -1;
    ++holes_;
  }
  void Compact() {
    std::size_t kept = 0;
    for (T* c : members_) {
      if (!c) continue;
      c->listIndex_ = static_cast<int32_t>(kept);
      members_[kept++] = c;
    }
    members_.resize(kept);
    holes_ = 0;
  }

  std::vector<T*> members_;  // null where one left
  std::size_t holes_ = 0;
};

}  // namespace engine
