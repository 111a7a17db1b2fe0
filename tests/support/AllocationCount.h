// Counts heap allocations made through operator new. Linking it replaces the global operator
// new, so it belongs only in a test program of its own.
#pragma once

namespace engine::testing {

/// Allocations made so far by the calling thread. Threads of the graphics driver and the sound
/// device keep their own counts, so a test of ours sees only what our frame does.
long AllocationsOnThisThread();

/// Called on each allocation of the calling thread while set (null unsets); it must not allocate.
void OnAllocationOfThisThread(void (*hook)());

}  // namespace engine::testing
