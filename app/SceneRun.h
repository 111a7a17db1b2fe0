// A scene on its own (`--scene FILE`, a scene of the game by name, or "demo"): in a window when
// there is a display, else headless for --frames frames, ending with a one-line summary.
#pragma once

#include "app/CommandLine.h"

namespace app {

/// Exit status: 0 when the scene ran, 1 when it could not be loaded (the loader's message is printed).
int RunScene(const Options& options);

}  // namespace app
