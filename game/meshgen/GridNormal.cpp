#include "game/meshgen/GridNormal.h"

#include <cmath>
#include <cstddef>

namespace meshgen {
namespace {

using engine::Vector3;

// Mesh::RecalculateNormals turns sums no longer than this into the zero vector.
constexpr float kNormalisingThreshold = 0.00001f;
// Below this, six faces summed (each sum rounding up by at most one part in 2^23) still square to a
// finite float, so the magnitude of the sum is the sum itself.
constexpr float kLargestSafeFace = 1e18f;

// The steps between neighbouring values along one grid direction, i.e. the in-plane edge lengths of
// the faces: the same subtractions Cross gets as edge components.
struct Steps {
  float least = INFINITY;
  float most = 0.0f;
  bool finite = true;
  bool positive = false;
  bool negative = false;
};

Steps MeasureSteps(std::span<const Vector3> vertices, std::size_t count, std::size_t stride, int axis) {
  Steps steps;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const float step = vertices[(i + 1) * stride][axis] - vertices[i * stride][axis];
    if (!std::isfinite(step)) steps.finite = false;
    steps.positive |= step > 0.0f;
    steps.negative |= step < 0.0f;
    steps.least = std::fmin(steps.least, std::fabs(step));
    steps.most = std::fmax(steps.most, std::fabs(step));
  }
  return steps;
}

}  // namespace

// Why the result is exact. Both triangles of a cell have one edge along a column or row and one that
// crosses it, so the edge components are the steps du, dv and exact zeros (equal values subtracted),
// and w is +0 in every edge. Cross therefore yields +-0 off axis w and +-round(|du| |dv|) on it, the
// sign the same for every face when all du share one sign and all dv another. A vertex sum starts at
// +0: adding zeros keeps +0 off axis, and adding same-signed terms gives a value at least as large as
// the least face and far below overflow. Its square root of the square is the value itself (binary
// floats, no underflow), so the normalised sum is exactly the signed unit axis. A grid without area
// has only zero faces, and a grid without cells no faces: both sum to +0, which normalises to zero.
std::optional<Vector3> UniformGridNormal(std::span<const Vector3> vertices, const GridLayout& grid) {
  if (vertices.empty()) return Vector3::zero();
  if (grid.columns < 0 || grid.rows < 0) return std::nullopt;
  const std::size_t columns = static_cast<std::size_t>(grid.columns) + 1;
  const std::size_t rows = static_cast<std::size_t>(grid.rows) + 1;
  if (vertices.size() != columns * rows) return std::nullopt;
  if (grid.columns == 0 || grid.rows == 0) return Vector3::zero();

  if (!std::isfinite(vertices[0][grid.w])) return std::nullopt;
  const Steps across = MeasureSteps(vertices, columns, 1, grid.u);
  const Steps down = MeasureSteps(vertices, rows, columns, grid.v);
  if (!across.finite || !down.finite) return std::nullopt;
  if (across.most == 0.0f || down.most == 0.0f) return Vector3::zero();
  if (across.positive == across.negative || down.positive == down.negative) return std::nullopt;
  if (!(across.least * down.least > kNormalisingThreshold) || !(across.most * down.most <= kLargestSafeFace))
    return std::nullopt;

  // The first triangle (a, b, d) of the first cell gives the sign every face shares.
  const Vector3 face = Vector3::Cross(vertices[columns] - vertices[0], vertices[1] - vertices[0]);
  Vector3 normal;
  normal[grid.w] = face[grid.w] > 0.0f ? 1.0f : -1.0f;
  return normal;
}

}  // namespace meshgen
