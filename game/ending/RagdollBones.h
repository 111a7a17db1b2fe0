// RagdollBones: the bone list kept on a ragdoll template, for tools and designers.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class RagdollBones : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> bones;
};
