// Replaces the global operator new of the one benchmark program that includes it (include it in
// a single file) with one that counts every heap allocation, so a benchmark can report them.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> g_allocations{0};

/// Called on every allocation while set, on the allocating thread; it must not allocate itself.
inline void (*g_onAllocation)() = nullptr;

/// Heap allocations of the program so far.
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void (*hook)() = g_onAllocation) hook();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::CountedAllocate(size); }
void* operator new[](std::size_t size) { return bench::CountedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
