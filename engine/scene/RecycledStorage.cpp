#include "engine/scene/RecycledStorage.h"

#include "engine/runtime/BlockPool.h"

namespace engine {

// Under AddressSanitizer every block comes from the heap and goes back to it, so a use after
// destruction is caught.
#if defined(__SANITIZE_ADDRESS__)
#define VELLMARK_RECYCLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLMARK_RECYCLE 0
#endif
#endif
#ifndef VELLMARK_RECYCLE
#define VELLMARK_RECYCLE 1
#endif

void* RecycledStorage::Take(std::size_t bytes) {
  return VELLMARK_RECYCLE ? BlockPool::Allocate(bytes) : ::operator new(bytes == 0 ? 1 : bytes);
}

void RecycledStorage::Give(void* block, std::size_t bytes) noexcept {
  if (VELLMARK_RECYCLE) {
    BlockPool::Free(block, bytes);
  } else {
    ::operator delete(block);
  }
}

}  // namespace engine
