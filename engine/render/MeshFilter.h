// MeshFilter: holds the mesh its object draws, shared with other objects, or the object's own
// copy once mesh() is asked for.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  /// This object's own mesh: on first use a copy of the shared mesh (or a new empty mesh)
  /// replaces it, so editing it leaves other objects alone.
  Mesh* mesh();

 private:
  // A copy shares the mesh but not the ownership: its own mesh() makes a copy of its own.
  NotCopied<std::weak_ptr<Mesh>> instance_;
};

}  // namespace engine
