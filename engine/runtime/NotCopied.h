// NotCopied<T>: a member that copies of its owner do not take; a copy starts from T's default.
// For engine handles and run-time caches, so that the owner's copy constructor stays = default
// and a field added later is copied without anyone having to list it.
#pragma once

#include <type_traits>

namespace engine {

/// T is a class: plain values that must not be copied are gathered in a struct.
template <class T>
  requires std::is_class_v<T>
class NotCopied : public T {
 public:
  using T::T;
  using T::operator=;
  NotCopied() : T() {}
  NotCopied(const NotCopied&) : T() {}
  NotCopied(NotCopied&&) = default;
  /// Assigning from another owner keeps this one's state.
  NotCopied& operator=(const NotCopied&) { return *this; }
  NotCopied& operator=(NotCopied&&) = default;
  ~NotCopied() = default;
};

}  // namespace engine
