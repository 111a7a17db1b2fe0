/*
 * Forwards coroutine frames to BlockPool, so Free needs the size given to Allocate.
 */
#include "engine/runtime/FramePool.h"

#include "engine/runtime/BlockPool.h"

namespace engine::FramePool {

void* Allocate(std::size_t size) { return BlockPool::Allocate(size); }
void Free(void* frame, std::size_t size) { BlockPool::Free(frame, size); }

}  // namespace engine::FramePool
