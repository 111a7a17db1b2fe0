// The references copied while a template is being instantiated, so that Instantiate can point
// those that name something inside the original at the matching part of the copy.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/runtime/ObjectRegistry.h"

namespace engine {

/// While alive, every copied reference is noted so that Instantiate can point it at the copy.
class RefRemapScope {
 public:
  RefRemapScope();
  ~RefRemapScope();
  RefRemapScope(const RefRemapScope&) = delete;
  RefRemapScope& operator=(const RefRemapScope&) = delete;

  void Map(ObjectHandle original, ObjectHandle copy) { map_[original.index] = {original, copy}; }
  /// Points every reference copied inside the scope from an original to its copy.
  void Apply();

  static RefRemapScope* current() { return current_; }
  void Note(ObjectHandle* ref) { refs_.insert(ref); }
  void Forget(ObjectHandle* ref) { refs_.erase(ref); }

 private:
  struct Pair {
    ObjectHandle original;
    ObjectHandle copy;
  };
  std::unordered_map<uint32_t, Pair> map_;
  std::unordered_set<ObjectHandle*> refs_;
  RefRemapScope* previous_;
  static inline RefRemapScope* current_ = nullptr;
};

}  // namespace engine
