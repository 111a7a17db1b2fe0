#include "engine/render/MeshRenderer.h"

#include "engine/scene/ActiveList.h"

namespace engine {

Material* MeshRenderer::material() {
  // Compared with the live copy rather than a flag, so assigning sharedMaterial again is honoured.
  if (!sharedMaterial || instance_.lock() != sharedMaterial) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    instance_ = sharedMaterial;
  }
  return sharedMaterial.get();
}

void MeshRenderer::OnEnable() { ActiveList<MeshRenderer>::Join(this); }
void MeshRenderer::OnDisable() { ActiveList<MeshRenderer>::Leave(this); }

}  // namespace engine
