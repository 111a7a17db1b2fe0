// Registers the player-control components and their enums with the type registry. Called once
// by app/ and by tests; a second call does nothing.
#pragma once

void RegisterControlTypes();
