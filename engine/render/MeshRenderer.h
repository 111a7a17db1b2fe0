// MeshRenderer: draws its object's MeshFilter mesh with a material, shared or its own copy.
// Shadow casting and receiving are switches the backend reads.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ShadowCastingMode { Off, On };

class MeshRenderer : public Behaviour {
 public:
  std::shared_ptr<Material> sharedMaterial;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  /// This renderer's own material: on first use a copy of the shared material (or a new "Diffuse"
  /// one) replaces it, so recolouring it leaves other renderers alone.
  Material* material();

  void OnEnable();
  void OnDisable();

 private:
  // A copy shares the material but not the ownership: its own material() makes a copy of its own.
  NotCopied<std::weak_ptr<Material>> instance_;
};

}  // namespace engine
