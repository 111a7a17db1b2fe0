// Registers the track's pieces (gates, obstacle and fail volumes, squeezables, magnets, the
// wobble deformer, chests, lamps and revealed props) for scene and template files.
#pragma once

void RegisterTrackTypes();
