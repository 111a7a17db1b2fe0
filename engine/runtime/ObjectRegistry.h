// Generation-checked slots for every live Object, so handles to destroyed objects read as empty.
// Below the scene layer so that events can tell a destroyed listener from a live one.
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace engine
