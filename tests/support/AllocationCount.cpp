/*
 * Replaces the global operator new and delete so that a request first raises the calling thread's
 * count and runs its hook, then goes to the C heap. The count and the hook are thread-local, so
 * they need no lock and one thread's allocations never show in another's numbers. Counting comes
 * before the memory is asked for, so a request that fails is counted too.
 */
#include "tests/support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long t_allocations = 0;
thread_local void (*t_hook)() = nullptr;

void Count() {
  ++t_allocations;
  if (t_hook) t_hook();
}

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which would pass for running out of memory, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds the size up to a whole multiple of the alignment for aligned_alloc: 100 bytes at 64
  // become (100 + 63) / 64 * 64 = 128.
  if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}

}  // namespace

long engine::testing::AllocationsOnThisThread() { return t_allocations; }
void engine::testing::OnAllocationOfThisThread(void (*hook)()) { t_hook = hook; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// Memory from malloc and from aligned_alloc both goes back through free, so the forms of delete
// need not tell them apart.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
