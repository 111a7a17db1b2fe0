// DeformCollectible: the magnet copy of a collected piece: the deformer that bends it toward the
// stack and the piece it bends, shown and hidden by the stack's pull.
#pragma once

#include "engine/render/MagnetDeformer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class DeformCollectible : public engine::Behaviour {
 public:
  engine::Ref<engine::MagnetDeformer> magnet;
  engine::Ref<engine::Transform> collectible;
};
