/*
 * Keeps the current Clock pointer behind Time; passing null to Use restores the static fallback.
 */
#include "engine/runtime/Time.h"

namespace engine {
namespace {
Clock g_fallback;
Clock* g_clock = &g_fallback;
}  // namespace

Clock& Time::clock() { return *g_clock; }
void Time::Use(Clock* clock) { g_clock = clock ? clock : &g_fallback; }

}  // namespace engine
