// The ground check the sample characters share: their first child marks the feet, and a small
// sphere there tells whether they stand on something.
#pragma once

#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

/// The first child of `body`, or `body` itself when it has none.
engine::Transform* FeetOf(engine::Transform* body);
/// Whether a sphere of `radius` at the feet overlaps a solid collider on a layer in `ground`.
bool IsOnGround(const engine::Transform* feet, float radius, engine::LayerMask ground);
