#include "engine/render/MeshRenderer.h"

namespace engine {

Material* MeshRenderer::material() {
  // Compared with the live copy rather than a flag, so assigning sharedMaterial again is honoured.
  if (!sharedMaterial || instance_.lock() != sharedMaterial) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    instance_ = sharedMaterial;
  }
  return sharedMaterial.get();
}

}  // namespace engine
