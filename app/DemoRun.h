// A headless demonstration of the engine core: a few objects, a routine and an event,
// ticked in fixed frames, with a report of what happened.
#pragma once

#include "app/CommandLine.h"

namespace app {
int RunDemo(const Options& options);
}
