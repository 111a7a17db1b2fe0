/*
 * Checks and stores a triangle mesh, and turns it into a Bullet shape on demand. SetTriangles
 * replaces both arrays together and raises a revision that is part of the shape key, so the next
 * sync sees a changed key and calls BuildShape again. BuildShape writes scaled vertices into the
 * collider's state, and the triangle shape then points into that state.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/physics/PhysicsState.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
  auto refuse = [&](const std::string& why) {
    std::string owner = gameObject() ? gameObject()->name : std::string("(unattached)");
    Log::Error("MeshCollider on \"" + owner + "\": " + why + "; the mesh was not changed");
  };
  // Both checks run before anything is stored, so a refused call leaves the old mesh and its
  // revision as they were. Seven indices are refused because 7 % 3 is 1.
  if (indices.size() % 3 != 0) return refuse(std::to_string(indices.size()) + " indices do not make whole triangles");
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())
      return refuse("index " + std::to_string(indices[i]) + " at position " + std::to_string(i) +
                    " is outside the " + std::to_string(vertices.size()) + " vertices");
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++revision_;
}

void MeshCollider::BuildShape(ColliderState& state, Vector3 scale, bool onMovingBody) const {
  bool hull = convex || onMovingBody;
  if (!convex && onMovingBody)
    Log::Warning("MeshCollider on \"" + gameObject()->name + "\" moves with a dynamic body: using its convex hull");
  if (indices_.empty() || vertices_.empty()) {
    // Nothing to collide with; an empty compound has an empty box.
    state.shape = std::make_unique<btCompoundShape>();
    return;
  }
  state.meshVertices.clear();
  state.meshVertices.reserve(vertices_.size());
  for (Vector3 v : vertices_) state.meshVertices.emplace_back(v.x * scale.x, v.y * scale.y, v.z * scale.z);
  if (hull) {
    auto shape = std::make_unique<btConvexHullShape>();
    // False puts off the bounding box update that would otherwise run for each point; one
    // recalculation follows the loop.
    for (const btVector3& v : state.meshVertices) shape->addPoint(v, false);
    shape->recalcLocalAabb();
    shape->setMargin(0.01f);
    state.shape = std::move(shape);
    return;
  }
  // Bullet's array keeps raw pointers into these two vectors, so they must not be resized while
  // the shape exists.
  state.meshIndices = indices_;
  state.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(state.meshIndices.size() / 3), state.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(state.meshVertices.size()), state.meshVertices[0].m_floats,
      static_cast<int>(sizeof(btVector3)));
  state.shape = std::make_unique<btBvhTriangleMeshShape>(state.meshArray.get(), true);
}

}  // namespace engine
