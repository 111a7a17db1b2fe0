// Recycles small heap blocks by size class, carved from larger chunks so that blocks of one
// class allocated one after another sit next to each other in memory. Main thread only.
#pragma once

#include <cstddef>

namespace engine::BlockPool {
/// A block of at least `size` bytes, aligned for any scalar type.
void* Allocate(std::size_t size);
/// Returns a block; `size` is the size it was allocated with.
void Free(void* block, std::size_t size);
}  // namespace engine::BlockPool
