// The pose copy of the crash ragdolls: world rotations of an object and its active descendants,
// depth first with the object first, and their transfer onto a ragdoll of the same shape.
#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

std::vector<engine::Quaternion> GetCharacterRotations(const engine::GameObject* g);
/// Sets the i-th active transform of the ragdoll to the i-th rotation, for every i in both lists.
void SetRagdollRotations(const engine::GameObject* ragdoll, const std::vector<engine::Quaternion>& targetRotations);
