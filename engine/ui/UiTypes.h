// Registers the UI folder's components and enums with the type registry, with the operations
// buttons may bind (Button.Press, Toggle.SetIsOn). Called once by app/ and by tests.
#pragma once

namespace engine {

void RegisterUiTypes();

}  // namespace engine
