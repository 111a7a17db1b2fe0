#include "engine/runtime/FramePool.h"

#include <new>

namespace engine::FramePool {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeNode {
  FreeNode* next;
};
FreeNode* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeNode* node = g_free[c]) {
    g_free[c] = node->next;
    return node;
  }
  return ::operator new(c * kGranule);
}

void Free(void* frame, std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeNode*>(frame);
  node->next = g_free[c];
  g_free[c] = node;
}

}  // namespace engine::FramePool
