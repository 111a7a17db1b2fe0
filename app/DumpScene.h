// --dump-scene: a scene file (or "demo", as for --scene) printed as the loader understands it.
#pragma once

#include <string>

namespace app {

/// Prints the loaded scene; 0 on success, 1 (with the loader's message) when it does not load.
int DumpScene(const std::string& scene);

}  // namespace app
