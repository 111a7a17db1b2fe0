// Registers the feedback components (sounds, pop and pulse animations, effect pools, floating
// texts) for scene and template files.
#pragma once

void RegisterFxTypes();
