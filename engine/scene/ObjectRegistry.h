// Generation-checked slots for every live Object, so handles to destroyed objects read as empty.
// Also tracks the references copied while a template is being instantiated, for remapping.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Object;

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

namespace ObjectRegistry {
ObjectHandle Register(Object* object);
void Unregister(ObjectHandle handle);
Object* Resolve(ObjectHandle handle);
std::size_t liveCount();
}  // namespace ObjectRegistry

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
