// A scene on its own in a desktop window: the demo scene (or a scene file) drawn by the
// platform backend, with the command line's frame count and screenshot. Says so and gives way
// to the headless run when there is no display.
#pragma once

#include <optional>

#include "app/CommandLine.h"

namespace app {

/// The exit status of the windowed run, or nothing when no window could be opened (the reason
/// is printed) and the caller should run headless instead; 1 then when a screenshot was asked for.
std::optional<int> RunWindowed(const Options& options);

}  // namespace app
