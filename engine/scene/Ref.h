// Ref<T>: the reference fields hold to scene objects and components. It reads as empty once its
// target is destroyed, so "refers to a live instance" is a plain check.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/RefRemapScope.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->handle() : ObjectHandle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.get() ? other.handle() : ObjectHandle{}) {
    NoteCopy();
  }

  // Copies and assignments made while Instantiate copies a template are pointed at the copy.
  Ref(const Ref& other) : handle_(other.handle_) { NoteCopy(); }
  Ref& operator=(const Ref& other) {
    handle_ = other.handle_;
    NoteCopy();
    return *this;
  }
  ~Ref() {
    if (RefRemapScope* scope = RefRemapScope::current()) scope->Forget(&handle_);
  }

  T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  ObjectHandle handle() const { return handle_; }

 private:
  void NoteCopy() {
    if (RefRemapScope* scope = RefRemapScope::current(); scope && handle_.generation != 0) scope->Note(&handle_);
  }
  ObjectHandle handle_;
};

}  // namespace engine
