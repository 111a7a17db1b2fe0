// GridBounds: the bounds Mesh::RecalculateBounds gives a run of grids laid out as in GridNormal,
// folded from each grid's column and row values instead of from every vertex.
#pragma once

#include <span>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace meshgen {

/// RecalculateBounds' running minimum and maximum (Mathf::Min and Max, vertex after vertex, starting
/// from the first vertex), advanced a whole grid at a time.
class GridBoundsFold {
 public:
  /// Folds in the grid whose vertex (ix, iy), rows first, has component u = columns[ix], v = rows[iy]
  /// and w = plane (u, v, w distinct).
  void AddGrid(std::span<const float> columns, std::span<const float> rows, int u, int v, int w, float plane);
  /// Bit for bit what RecalculateBounds gives the vertices of every grid added, in order.
  engine::Bounds bounds() const;

 private:
  bool empty_ = true;
  engine::Vector3 lo_;
  engine::Vector3 hi_;
};

}  // namespace meshgen
