// Recycles coroutine frames by size class, so that steady play allocates nothing.
#pragma once

#include <cstddef>

namespace engine::FramePool {
void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size);
}  // namespace engine::FramePool
