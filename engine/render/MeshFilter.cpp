#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
  // Compared with the live copy rather than a flag, so assigning sharedMesh again is honoured.
  if (!sharedMesh || instance_.lock() != sharedMesh) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    instance_ = sharedMesh;
  }
  return sharedMesh.get();
}

}  // namespace engine
