// Recycles small heap blocks by size class, carved from larger chunks so that blocks of one
// class allocated one after another sit next to each other in memory. Main thread only.
#pragma once

#include <cstddef>

namespace engine::BlockPool {
/// A block of at least `size` bytes, aligned for any scalar type.
void* Allocate(std::size_t size);
/// Returns a block; `size` is the size it was allocated with.
void Free(void* block, std::size_t size);

/// A standard allocator over the pool, for the small buffers that come and go with components.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() noexcept = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};
}  // namespace engine::BlockPool
