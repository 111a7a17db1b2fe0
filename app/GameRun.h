// The game itself: the boot scene loads the game scene; in a window a person plays, headless
// the bot plays and prints what happened.
#pragma once

#include "app/CommandLine.h"

namespace app {

/// Exit status: 0 on success, 1 when the game's files cannot be loaded (the reason is printed).
int RunGame(const Options& options);

}  // namespace app
