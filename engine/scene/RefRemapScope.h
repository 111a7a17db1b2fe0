// The references copied while a template is being instantiated, so that Instantiate can point
// those that name something inside the original at the matching part of the copy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/ObjectRegistry.h"
#include "engine/scene/RecycledStorage.h"

namespace engine {

/// While alive, every copied reference is noted so that Instantiate can point it at the copy.
class RefRemapScope {
 public:
  RefRemapScope();
  ~RefRemapScope();
  RefRemapScope(const RefRemapScope&) = delete;
  RefRemapScope& operator=(const RefRemapScope&) = delete;

  /// Each original is mapped once per scope.
  void Map(ObjectHandle original, ObjectHandle copy) { map_.push_back({original, copy}); }
  /// Points every reference copied inside the scope from an original to its copy.
  void Apply();

  static RefRemapScope* current() { return current_; }
  void Note(ObjectHandle* ref) { refs_.push_back(ref); }
  void Forget(ObjectHandle* ref);

 private:
  struct Pair {
    ObjectHandle original;
    ObjectHandle copy;
  };
  // Flat and in recycled storage, so that copying a template allocates nothing once warm.
  std::vector<Pair, RecycledAllocator<Pair>> map_;
  std::vector<ObjectHandle*, RecycledAllocator<ObjectHandle*>> refs_;
  RefRemapScope* previous_;
  static inline RefRemapScope* current_ = nullptr;
};

}  // namespace engine
