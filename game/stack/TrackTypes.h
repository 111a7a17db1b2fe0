// Registers the track's pieces (gates, obstacle and fail volumes, squeezables, magnets and the
// wobble deformer) for scene and template files.
#pragma once

void RegisterTrackTypes();
