// Class-wide events: an ordered list of (target, member operation) subscriptions.
// A raise walks the snapshot it took, so handlers that (un)subscribe change only later raises.
// Outside a raise nobody else holds the list, and it is edited in place: components that come
// and go subscribe and unsubscribe in play, and that must not reach the heap.
// A scene object's subscription holds its generational handle: once the object is destroyed the
// subscription is skipped, with one warning per event and listener type, and never called.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/runtime/ObjectRegistry.h"

namespace engine {

/// Scene objects: they carry a generational handle that reads as dead once they are destroyed.
template <class T>
concept HasObjectHandle = requires(const T& t) {
  { t.handle() } -> std::same_as<ObjectHandle>;
};

/// Writes the warning for a subscription whose scene object was destroyed while subscribed.
void WarnDestroyedListener(const std::type_info& listenerType);

template <typename... Args>
class Event {
 public:
  /// Appends a subscription; the same pair may be subscribed more than once.
  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    Change([&](std::vector<Subscription>& list) { list.push_back(Make(target, method)); });
  }
  void Subscribe(void (*function)(Args...)) {
    Change([&](std::vector<Subscription>& list) { list.push_back(Make(function)); });
  }

  /// Removes the most recently added matching subscription, or nothing.
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    Remove(Make(target, method));
  }
  void Unsubscribe(void (*function)(Args...)) { Remove(Make(function)); }

  void Raise(Args... args) const {
    std::shared_ptr<const std::vector<Subscription>> snapshot = list_;
    if (!snapshot) return;
    for (const Subscription& s : *snapshot) {
      if (s.handle.generation != 0 && !ObjectRegistry::Resolve(s.handle)) [[unlikely]] {
        NoteDestroyed(*s.type);
        continue;
      }
      s.invoke(s, args...);
    }
  }

  std::size_t count() const { return list_ ? list_->size() : 0; }
  /// Drops every subscription and forgets which listener types were reported.
  void Clear() {
    list_.reset();
    warned_.clear();
  }

 private:
  struct Subscription {
    void* target = nullptr;
    void (*invoke)(const Subscription&, Args...) = nullptr;
    alignas(std::max_align_t) unsigned char method[16] = {};
    ObjectHandle handle;  // zero for targets that are not scene objects
    const std::type_info* type = nullptr;

    bool Matches(const Subscription& o) const {
      return target == o.target && handle == o.handle && invoke == o.invoke &&
             std::memcmp(method, o.method, sizeof method) == 0;
    }
  };

  template <class T>
  static Subscription Make(T* target, void (T::*method)(Args...)) {
    using Method = void (T::*)(Args...);
    static_assert(sizeof(Method) <= sizeof(Subscription::method));
    Subscription s;
    s.target = target;
    if constexpr (HasObjectHandle<T>) {
      if (target) s.handle = target->handle();
    }
    s.type = &typeid(T);
    std::memcpy(s.method, &method, sizeof method);
    s.invoke = [](const Subscription& self, Args... args) {
      Method m;
      std::memcpy(&m, self.method, sizeof m);
      (static_cast<T*>(self.target)->*m)(args...);
    };
    return s;
  }

  static Subscription Make(void (*function)(Args...)) {
    using Function = void (*)(Args...);
    Subscription s;
    std::memcpy(s.method, &function, sizeof function);
    s.invoke = [](const Subscription& self, Args... args) {
      Function f;
      std::memcpy(&f, self.method, sizeof f);
      f(args...);
    };
    return s;
  }

  template <class Edit>
  void Change(Edit edit) {
    if (list_ && list_.use_count() == 1) {
      edit(*list_);
      return;
    }
    auto next = std::make_shared<std::vector<Subscription>>();
    // With the room of the list it replaces, so that the edits after this one fit in it again.
    if (list_) {
      next->reserve(list_->capacity());
      next->assign(list_->begin(), list_->end());
    }
    edit(*next);
    list_ = std::move(next);
  }

  void Remove(const Subscription& key) {
    if (!list_) return;
    for (std::size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i].Matches(key)) {
        Change([i](std::vector<Subscription>& list) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(i)); });
        return;
      }
    }
  }

  void NoteDestroyed(const std::type_info& type) const {
    if (std::find(warned_.begin(), warned_.end(), &type) != warned_.end()) return;
    warned_.push_back(&type);
    WarnDestroyedListener(type);
  }

  std::shared_ptr<std::vector<Subscription>> list_;  // shared with the raises walking it
  mutable std::vector<const std::type_info*> warned_;  // listener types already reported
};

}  // namespace engine
