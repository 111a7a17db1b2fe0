// Replaces the global operator new of the one benchmark program that includes it (include it in
// a single file) with one that counts every heap allocation, so a benchmark can report them.
#pragma once

#include <cstdlib>
#include <new>

namespace bench {

// Per thread: the save writer's and the sound device's threads allocate on their own clock, and
// a frame's figure is what the frame's own code asked for.
inline thread_local long long t_allocations = 0;

/// Called on every allocation of the thread that set it; it must not allocate itself.
inline thread_local void (*g_onAllocation)() = nullptr;

/// Heap allocations of the calling thread so far.
inline long long Allocations() { return t_allocations; }

[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) {
  ++t_allocations;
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
