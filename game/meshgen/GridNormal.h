// GridNormal: the normal Mesh::RecalculateNormals gives every vertex of a flat grid that shares no
// vertex with other faces, read off the grid's column and row values instead of summing its faces.
#pragma once

#include <optional>
#include <span>

#include "engine/math/Vector3.h"

namespace meshgen {

/// (columns + 1) x (rows + 1) vertices, rows first: vertex (ix, iy) has component u the value of
/// column ix, component v that of row iy and component w one value common to all (u, v, w distinct).
/// Each cell with corners a = (ix, iy), b = (ix, iy + 1), c = (ix + 1, iy + 1), d = (ix + 1, iy) is
/// the triangles (a, b, d) and (b, c, d).
struct GridLayout {
  int columns = 0;
  int rows = 0;
  int u = 0;
  int v = 1;
  int w = 2;
};

/// What RecalculateNormals gives every vertex of such a grid when that is provably one vector: the
/// unit axis w, signed as the faces wind, when every face is larger than the normalising threshold
/// and no sum can overflow; zero when the grid has no area or no cells. Anything else (non-finite
/// values, faces near the threshold, steps of mixed sign) gives nullopt: sum the faces instead.
std::optional<engine::Vector3> UniformGridNormal(std::span<const engine::Vector3> vertices, const GridLayout& grid);

}  // namespace meshgen
