// Registers the render folder's components, enums, structs and asset loaders with the type
// registry and the AssetDatabase. Called once by app/ and by tests; a second call does nothing.
#pragma once

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
