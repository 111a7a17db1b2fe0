/*
 * Keeps one set of GL buffers per mesh, keyed by the mesh's address, and refreshes it when the
 * mesh changes. Get uploads on first use, on a new change stamp or when another mesh has taken
 * over the address; Sweep frees the buffers of meshes that have died. Entries do not keep their
 * mesh alive, which is what lets Sweep notice. Freeing, in Sweep or the destructor, needs the GL
 * context current.
 */
#include "platform/MeshCache.h"

#include <vector>

#include "engine/math/Vector3.h"

namespace platform {
namespace {

// Smooth normals for meshes that carry none, as Mesh::RecalculateNormals would make them,
// without touching the mesh itself.
std::vector<engine::Vector3> NormalsFor(const engine::Mesh& mesh) {
  if (!mesh.normals().empty()) return mesh.normals();
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  std::vector<engine::Vector3> normals(v.size());
  // An incomplete triple at the end is ignored: seven indices make two triangles.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const auto a = static_cast<std::size_t>(t[i]), b = static_cast<std::size_t>(t[i + 1]),
               c = static_cast<std::size_t>(t[i + 2]);
    // Left unnormalised on purpose of weighting: the cross product's length is twice the
    // triangle's area, so larger faces pull a shared vertex's normal harder.
    const engine::Vector3 face = engine::Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    normals[a] = normals[a] + face;
    normals[b] = normals[b] + face;
    normals[c] = normals[c] + face;
  }
  for (auto& n : normals) n = n.normalized();
  return normals;
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.gpu);
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh) {
  // Nothing to draw. A mesh emptied after an upload keeps its old buffers until it dies and Sweep
  // runs.
  if (!mesh || mesh->triangles().empty()) return nullptr;
  auto [it, added] = entries_.try_emplace(mesh.get());
  Entry& entry = it->second;
  // The same address may come back for a new mesh once the old one died.
  const bool replaced = !added && entry.mesh.lock() != mesh;
  // The stamp catches edits to a living mesh; `replaced` covers a different mesh at a known
  // address, whose data goes into the existing GL objects.
  if (added || replaced || entry.stamp != mesh->changeStamp()) {
    entry.mesh = mesh;
    entry.stamp = mesh->changeStamp();
    Upload(*mesh, entry.gpu);
  }
  return &entry.gpu;
}

void MeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  const auto& positions = mesh.vertices();
  const std::vector<engine::Vector3> normals = NormalsFor(mesh);
  const auto& colors = mesh.colors();
  const auto& markers = mesh.tangents();
  // Only the channels the mesh has: the software rasteriser pays for every fetched float, and
  // an absent channel reads the constant set in Bind().
  const int floatsPerVertex = 6 + (colors.empty() ? 0 : 4) + (markers.empty() ? 0 : 4);
  std::vector<float> data;
  data.reserve(positions.size() * static_cast<std::size_t>(floatsPerVertex));
  // Channels are indexed by vertex, so each one present must hold at least as many entries as
  // there are positions.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x, normals[i].y, normals[i].z});
    if (!colors.empty()) data.insert(data.end(), {colors[i].r, colors[i].g, colors[i].b, colors[i].a});
    if (!markers.empty()) data.insert(data.end(), {markers[i].x, markers[i].y, markers[i].z, markers[i].w});
  }
  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  const GLsizei stride = floatsPerVertex * static_cast<GLsizei>(sizeof(float));
  const bool present[] = {true, true, !colors.empty(), !markers.empty()};
  const int sizes[] = {3, 3, 4, 4};
  std::size_t offset = 0;
  for (GLuint location = 0; location < 4; ++location) {
    if (!present[location]) {
      // An earlier upload into this vertex array may have enabled the channel.
      glDisableVertexAttribArray(location);
      continue;
    }
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    // Advances only for channels present, matching the interleaving above. With markers but no
    // colours, markers start at float 6, byte 24, in a 40 byte stride.
    offset += static_cast<std::size_t>(sizes[location]);
  }
  // The vertex array records this binding, so it must happen before the array is unbound. Indices
  // go up as 32-bit ints, and draws have to name that type.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  const auto& triangles = mesh.triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)), triangles.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(triangles.size());
  gpu.hasColors = !colors.empty();
  gpu.hasMarkers = !markers.empty();
}

// Feeds locations 2 and 3 where Upload disabled the array. These values are context state and not
// part of a vertex array, so Upload cannot store them per mesh.
void MeshCache::SetAbsentChannels() {
  // White vertex colour; markers that never mark an edge.
  glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
}

void MeshCache::Free(GpuMesh& gpu) {
  if (!gpu.vertexArray) return;
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  // Zeroed names make a second Free a no-op and let Upload generate new objects.
  gpu = {};
}

}  // namespace platform
