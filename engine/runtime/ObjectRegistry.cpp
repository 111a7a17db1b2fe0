/*
 * Hands out index-and-generation handles from one table of reusable slots. Register fills a slot,
 * Unregister empties it and advances its generation, and Resolve gives the object only while the
 * handle's generation still matches the slot's.
 */
#include "engine/runtime/ObjectRegistry.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle never resolves
  std::vector<uint32_t> free;
  std::size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

ObjectHandle ObjectRegistry::Register(Object* object) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectHandle h) {
  Table& t = table();
  // Stale handles stop here: if slot 3 was registered at generation 1, the first call moves it to
  // 2, so a second call with {3, 1} returns early and cannot put the slot on the free list twice.
  if (h.index == 0 || h.index >= t.slots.size() || t.slots[h.index].generation != h.generation) return;
  Slot& s = t.slots[h.index];
  s.object = nullptr;
  // Skip 0 on wrap-around: it means "no object".
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(h.index);
  --t.live;
}

Object* ObjectRegistry::Resolve(ObjectHandle h) {
  Table& t = table();
  if (h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::liveCount() { return table().live; }

}  // namespace engine
