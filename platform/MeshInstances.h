// MeshInstances: the frame's visible meshes gathered into instanced draws. Each run is one
// GPU mesh in one draw mode and colour; its instances' model and normal matrices sit together
// in one buffer, so a scene of many copies of few meshes costs few draw calls.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "platform/GlApi.h"
#include "platform/MeshCache.h"

namespace platform {

/// How a run's triangles are shaded; instances share a run only when all of it matches.
struct MeshDrawMode {
  bool lit = true;
  bool edges = false;     // only the edges the mesh's wireframe markers find
  bool lines = false;     // drawn as GL lines
  bool channels = false;  // reads the mesh's vertex colours and markers
  int outlineStyle = 0;   // the number of its outline in the frame's styles, 0 none
  bool receivesShadows = false;

  bool operator==(const MeshDrawMode&) const = default;
};

class MeshInstances {
 public:
  /// The instance attributes' first location; the mesh program declares the same.
  static constexpr GLuint kFirstLocation = 4;

  struct Run {
    const GpuMesh* gpu;
    MeshDrawMode mode;
    engine::Color color;  // a uniform, not per instance: one value less to interpolate per pixel
    int first = 0;  // index of its first instance in the buffer, set by Upload()
    int count = 0;
  };

  MeshInstances() { glGenBuffers(1, &buffer_); }
  ~MeshInstances() { glDeleteBuffers(1, &buffer_); }
  MeshInstances(const MeshInstances&) = delete;
  MeshInstances& operator=(const MeshInstances&) = delete;

  void Clear();
  /// Adds an instance. With `anyRun` it joins any earlier run of the same mesh, mode and colour (opaque
  /// meshes, whose order only matters for speed); otherwise only the last run, so that the
  /// order of blended meshes holds.
  void Add(const GpuMesh* gpu, MeshDrawMode mode, const engine::Matrix4x4& model, engine::Color color, bool anyRun);
  /// Writes the instances into the buffer, each run's together, and sets the runs' offsets.
  void Upload();
  /// Points the bound vertex array's instance attributes at the instances from `first` on.
  void Bind(int first) const;

  const std::vector<Run>& runs() const { return runs_; }

 private:
  struct Instance {
    float model[16];
    float normal[9];  // inverse transpose of the model's upper 3 x 3, for normals under non-uniform scale
  };

  std::vector<Run> runs_;
  std::vector<std::vector<Instance>> instances_;  // per run, in the order added
  std::vector<Instance> packed_;
  GLuint buffer_ = 0;
};

}  // namespace platform
