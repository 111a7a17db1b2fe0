// Registers the level props (level-event reactions, movers, turners, markers and developer aids)
// for scene and template files. Called once by app/ and by tests; a second call does nothing.
#pragma once

void RegisterPropsTypes();
