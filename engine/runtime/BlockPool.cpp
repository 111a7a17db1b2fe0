#include "engine/runtime/BlockPool.h"

#include <new>

namespace engine::BlockPool {
namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClasses = 129;  // blocks up to 2 KiB are pooled
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kLine = 64;

struct FreeNode {
  FreeNode* next;
};
FreeNode* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// Chunks live as long as the program: the blocks in them are reused, never returned.
void Refill(std::size_t c) {
  const std::size_t blockBytes = c * kGranule;
  const std::size_t count = kChunkBytes / blockBytes;
  // On a cache-line boundary, so that a block of a line's size or less spans one line.
  auto* chunk = static_cast<unsigned char*>(::operator new(count * blockBytes, std::align_val_t{kLine}));
  // Thread the list in address order so that the next allocations walk forward in memory.
  for (std::size_t i = count; i-- > 0;) {
    auto* node = reinterpret_cast<FreeNode*>(chunk + i * blockBytes);
    node->next = g_free[c];
    g_free[c] = node;
  }
}

}  // namespace

void* Allocate(std::size_t size) {
  std::size_t c = ClassOf(size == 0 ? 1 : size);
  if (c >= kClasses) return ::operator new(size);
  if (!g_free[c]) Refill(c);
  FreeNode* node = g_free[c];
  g_free[c] = node->next;
  return node;
}

void Free(void* block, std::size_t size) {
  if (!block) return;
  std::size_t c = ClassOf(size == 0 ? 1 : size);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* node = static_cast<FreeNode*>(block);
  node->next = g_free[c];
  g_free[c] = node;
}

}  // namespace engine::BlockPool
