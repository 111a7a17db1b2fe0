// RecycledStorage: keeps the memory of destroyed scene objects, components, their small buffers
// and the physics engine's blocks, sorted by size, so that the next object of that size is built in it instead of on the
// heap. Objects themselves are never reused; only the bytes they lived in. Once a level has made
// and removed its copies once, making them again allocates nothing.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

/// Blocks by size class from the engine's block pool (main thread only); under AddressSanitizer
/// plain heap blocks instead.
class RecycledStorage {
 public:
  /// A block of at least `bytes`, aligned for any scalar type.
  static void* Take(std::size_t bytes);
  /// Gives back a block taken with the same `bytes`.
  static void Give(void* block, std::size_t bytes) noexcept;
};

/// Makes a class's objects live in recycled storage.
struct RecycledObject {
  static void* operator new(std::size_t bytes) { return RecycledStorage::Take(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { RecycledStorage::Give(block, bytes); }
};

/// A standard allocator over RecycledStorage, for the containers objects carry.
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() noexcept = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(RecycledStorage::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { RecycledStorage::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecycledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
