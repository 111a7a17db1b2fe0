// MeshCache: the GPU copies of engine meshes (position, normal, and colour and wireframe
// marker where the mesh has them). A mesh is uploaded the first time it is drawn and
// again only when its change stamp has moved; copies of meshes that no longer exist are freed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "platform/GlApi.h"

namespace platform {

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  bool hasColors = false;
  bool hasMarkers = false;  // the tangent channel holds barycentric wireframe markers
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  /// The GPU copy of `mesh`, current with its content; null for a mesh without triangles.
  const GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh);
  /// Frees the copies of meshes that have been destroyed.
  void Sweep();
  /// Sets what the vertex colour and marker read for meshes without those channels; call
  /// before drawing (the values are context state, not part of a mesh's copy).
  static void SetAbsentChannels();

  /// How many uploads have happened, for tests of the change tracking.
  std::uint64_t uploadCount() const { return uploads_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<engine::Mesh> mesh;
    std::uint64_t stamp = 0;
    GpuMesh gpu;
  };

  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const engine::Mesh*, Entry> entries_;
  std::uint64_t uploads_ = 0;
};

}  // namespace platform
